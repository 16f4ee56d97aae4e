/*
 * Steps a tree with lights frame by frame and reads which emission picture its material shows
 * after each pause. Scenes are built from text, so every test can choose the pictures, the range
 * of pauses and the start index. Equal ends of the range make the pauses fixed, and half a second
 * is then 30 frames. One last test looks at the trees of a shipped level instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/level/PineTreeLights.h"

namespace game::testing {
namespace {

// A tree whose pauses are fixed at `pause` seconds, so each change falls on a known frame.
std::string TreeScene(const std::string& textures, float shortest, float longest, int startIndex)
{
    // The textures argument is pasted in as raw JSON, so it must be a complete array such as ["a",
    // "b"], or [] for a tree without pictures.
    return R"({"objects": [{"name": "Tree", "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "materials": ["prefabs/level/materials/PineNeedles.json"]},
        {"type": "PineTreeLights", "_flickPeriodRange": [)" +
           std::to_string(shortest) + ", " + std::to_string(longest) + R"(], "_emissionTextures": )" + textures +
           R"(, "_currentMapIndex": )" + std::to_string(startIndex) + "}]}]}";
}

class PineTreeLightsTest : public GameFixture {
protected:
    void Load(const std::string& textures, float shortest = 0.5f, float longest = 0.5f, int startIndex = 0)
    {
        AddScene("Tree", TreeScene(textures, shortest, longest, startIndex));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Tree"));
    }
    [[nodiscard]] static std::string Shown()
    {
        // Takes whichever renderer the search finds, which is enough because the tree is the
        // scene's one object.
        return engine::FindObjectOfType<engine::Renderer>()->material().GetTexture(PineTreeLights::EmissionMapName);
    }
    // The pictures after each of `pauses` pauses of half a second.
    [[nodiscard]] static std::vector<std::string> ShownAfterPauses(int pauses)
    {
        std::vector<std::string> seen;
        for (int i = 0; i < pauses; ++i) {
            // Thirty frames match one pause only for a tree loaded with the default range of 0.5
            // to 0.5.
            Frames(30);
            seen.push_back(Shown());
        }
        return seen;
    }
};

TEST_F(PineTreeLightsTest, EachPauseShowsTheNextPictureRoundAndRound)
{
    struct Row {
        std::string textures;
        int startIndex;
        std::vector<std::string> seen;
    };
    // A start index outside the list, such as 7 or -1 with two pictures, must begin at the first
    // picture instead of reading past the ends.
    const Row rows[] = {
        {R"(["a", "b", "c"])", 0, {"a", "b", "c", "a", "b"}},
        {R"(["a", "b", "c"])", 2, {"c", "a", "b", "c", "a"}},
        {R"(["only"])", 0, {"only", "only", "only"}},
        {R"(["a", "b"])", 7, {"a", "b", "a"}},
        {R"(["a", "b"])", -1, {"a", "b", "a"}},
    };
    for (const Row& row : rows) {
        Load(row.textures, 0.5f, 0.5f, row.startIndex);
        Frames(1);
        const std::string before = Shown();
        Frames(27);
        EXPECT_EQ(Shown(), before) << row.textures << ": the first change comes after the first pause";
        // The first change falls near frame 30. Frame 28 is still before it and frame 32 just
        // after, so the later steps of 30 land on 62, 92 and so on, each a little past a change
        // and never on its edge.
        Frames(4);
        std::vector<std::string> seen{Shown()};
        for (const std::string& next : ShownAfterPauses(static_cast<int>(row.seen.size()) - 1))
            seen.push_back(next);
        EXPECT_EQ(seen, row.seen) << row.textures << " from " << row.startIndex;
    }
}

TEST_F(PineTreeLightsTest, PausesStayWithinTheRangeEvenWhenItIsGivenTheWrongWayRound)
{
    Load(R"(["a", "b"])", 0.8f, 0.2f);
    Frames(1);
    const PineTreeLights& lights = *engine::FindObjectOfType<PineTreeLights>();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "turned over"));
    // The pauses are random, so one draw proves little; fifty must all lie between 0.2 and 0.8
    // although the range was given as 0.8 to 0.2.
    for (int i = 0; i < 50; ++i) {
        const float pause = lights.NextPause();
        EXPECT_GE(pause, 0.2f);
        EXPECT_LE(pause, 0.8f);
    }
}

TEST_F(PineTreeLightsTest, ATreeWithoutPicturesStaysDarkAndSaysSo)
{
    Load("[]");
    // 120 frames cover four pauses of half a second, enough for a wrong change of picture to show.
    Frames(120);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "has no _emissionTextures"));
    EXPECT_EQ(Shown(), "ui/effects/pine/LightsA.json") << "the material's own picture stays";
}

TEST_F(PineTreeLightsTest, TheShippedPinewoodHasTreesThatFlicker)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level05_Pinewood"));
    const std::vector<PineTreeLights*> trees = engine::FindObjectsOfType<PineTreeLights>();
    ASSERT_FALSE(trees.empty());
    for (const PineTreeLights* tree : trees)
        EXPECT_GE(tree->_emissionTextures.size(), 2u) << tree->gameObject().name();
}

} // namespace
} // namespace game::testing
