/*
 * Starts a small made-up level over and over and checks which palette it wears. PaletteScene
 * writes the scene as JSON with one LevelPaletteChanger, AddScene registers it under the name
 * Palette, and Start loads it and runs the first frame, in which the changer works. Two
 * preferences link one start to the next: NextPaletteProgress counts starts and
 * CurrentPaletteIndex tells the palette in force. The results are read from the render settings
 * and from the materials on walls, cubes and ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/progression/LevelPalette.h"
#include "game/progression/LevelPaletteChanger.h"

namespace game::testing {
namespace {

const std::string kMeadow = "data/palettes/Meadow.json";
const std::string kSunset = "data/palettes/Sunset.json";
constexpr int kWallCount = 10;

const LevelPalette& Palette(const std::string& path) { return *engine::Content::Asset<LevelPalette>(path); }

// A level of ten walls under "LevelDecor", a cube under "LevelCubes" and a floor under
// "LevelGround" in the shipped training level's materials, with a palette changer of the given
// step and palettes.
std::string PaletteScene(int step, const std::vector<std::string>& palettes, bool withLevelKit = true)
{
    std::string list;
    for (const std::string& palette : palettes)
        list += (list.empty() ? "\"" : ", \"") + palette + "\"";
    // The grey fog and the training level's sky are the look before a palette is applied; a test
    // can tell from them whether the changer touched the surroundings. The array of objects stays
    // open here, and the last line of the function closes it, with or without the level parts.
    std::string scene = R"({"objects": [
        {"name": "Environment", "components": [{"type": "RenderSettings", "fog": true, "fogColor": [0.1, 0.1, 0.1, 1],
            "skybox": "materials/levels/Level01_Training/Sky.json"}]},
        {"name": "Changer", "components": [{"type": "LevelPaletteChanger", "changePaletteLevelStep": )" +
                        std::to_string(step) + R"(, "palettes": [)" + list + "]}]}";
    if (withLevelKit) {
        std::string walls;
        for (int i = 0; i < kWallCount; ++i)
            walls += std::string(i == 0 ? "" : ", ") + R"({"name": "Wall", "components": [{"type": "MeshRenderer", "mesh": "Box",
                "materials": ["materials/levels/Level01_Training/WallA.json"]}]})";
        // The crate carries its renderer one level deeper than walls and floor do, and with two
        // materials, so cubes are checked through a grandchild.
        scene += R"(, {"name": "LevelDecor", "children": [)" + walls + R"(]},
        {"name": "LevelCubes", "children": [{"name": "Crate", "children": [{"name": "Mesh", "components": [{"type": "MeshRenderer",
            "mesh": "Box", "materials": ["materials/levels/Level01_Training/CubeA.json", "materials/levels/Level01_Training/CubeB.json"]}]}]}]},
        {"name": "LevelGround", "children": [{"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": "Box",
            "materials": ["materials/levels/Level01_Training/Ground.json"]}]}]})";
    }
    return scene + "]}";
}

class LevelPaletteChangerTest : public GameFixture {
protected:
    // One more start of the level scene: loaded, then its first frame.
    static LevelPaletteChanger& Start()
    {
        // EXPECT, not ASSERT, because gtest's ASSERT macros need a function that returns void. The
        // returned changer belongs to the scene just loaded.
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Palette"));
        Frames(1);
        return *engine::FindObjectOfType<LevelPaletteChanger>();
    }
    // -99 is no index of a palette, so a missing key fails the comparison instead of passing as
    // palette 0.
    static int StoredIndex() { return engine::Prefs::GetInt("CurrentPaletteIndex", -99); }
    static engine::GameObject& Root(const std::string& name)
    {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == name)
                return *root;
        // The caller gets a reference, which cannot stand for nothing, so a missing root throws,
        // and gtest reports that as a failed test.
        throw std::runtime_error("no root " + name);
    }
    static engine::Renderer& ChildRenderer(const std::string& root, int child, bool firstGrandchild = false)
    {
        engine::Transform* object = Root(root).transform().GetChild(child);
        if (firstGrandchild)
            object = object->GetChild(0);
        return *object->gameObject().GetComponent<engine::Renderer>();
    }
};

TEST_F(LevelPaletteChangerTest, EveryStepStartsTheNextPaletteTakesOverAndTheLastWrapsToTheFirst)
{
    struct Row {
        int step;
        std::vector<std::string> palettes;
        std::vector<int> indexAtStart;
    };
    // With step 3 the starts count 1, 2, 3; the third moves the index from 0 to 1 and the count
    // begins anew, so start 6 moves it again and 1 wraps to 0. With step 1 every start moves it,
    // the first included, so the first palette is not seen until start 2. A single palette wraps
    // onto itself.
    const Row rows[] = {
        {3, {kMeadow, kSunset}, {0, 0, 1, 1, 1, 0, 0}},
        {1, {kMeadow, kSunset}, {1, 0, 1, 0}},
        {3, {kMeadow}, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        engine::Prefs::DeleteAll();
        AddScene("Palette", PaletteScene(row.step, row.palettes));
        for (std::size_t start = 0; start < row.indexAtStart.size(); ++start) {
            Start();
            const int index = row.indexAtStart[start];
            EXPECT_EQ(StoredIndex(), index) << "step " << row.step << ", start " << start + 1;
            EXPECT_EQ(engine::RenderSettings::Find()->fogColor(), Palette(row.palettes[static_cast<std::size_t>(index)]).fogColor)
                << "step " << row.step << ", start " << start + 1;
        }
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "update palette indexes. progress == 1. palette index == 0"));
}

TEST_F(LevelPaletteChangerTest, TheLevelTakesOnTheLookOfThePaletteInForce)
{
    // One start makes the count 1, below the step of 3, so index 1 stays in force.
    engine::Prefs::SetInt("CurrentPaletteIndex", 1);
    AddScene("Palette", PaletteScene(3, {kMeadow, kSunset}));
    Start();
    const LevelPalette& sunset = Palette(kSunset);
    const engine::RenderSettings& surroundings = *engine::RenderSettings::Find();
    EXPECT_EQ(surroundings.fogColor(), sunset.fogColor);
    EXPECT_EQ(surroundings.skybox(), sunset.sky.Get());
    EXPECT_EQ(surroundings.ambientSkyColor(), sunset.ambientSkyColor);
    EXPECT_EQ(surroundings.ambientGroundColor(), sunset.ambientGroundColor);

    const std::vector<engine::Material*> wallMaterials = sunset.WallMaterials();
    std::set<engine::Material*> wallsSeen;
    for (int i = 0; i < kWallCount; ++i)
        wallsSeen.insert(ChildRenderer("LevelDecor", i).sharedMaterial());
    EXPECT_EQ(wallsSeen, std::set<engine::Material*>(wallMaterials.begin(), wallMaterials.end())) << "each wall one of the two, both in use";
    // Compared as whole lists, so the order of the cube materials counts as well.
    EXPECT_EQ(ChildRenderer("LevelCubes", 0, true).sharedMaterials(), sunset.CubeMaterials());
    EXPECT_EQ(ChildRenderer("LevelGround", 0).sharedMaterial(), sunset.ground.Get());
}

TEST_F(LevelPaletteChangerTest, AStoredIndexOutsideTheListIsWrappedIntoItWithAWarning)
{
    struct Row {
        int stored;
        int played;
        bool warned;
    };
    // With two palettes 5 becomes 5 mod 2 = 1. A negative index goes to 0 and does not wrap from
    // the end, where -3 would give 1. The count of -4 is taken as 0 and this start makes it 1,
    // below the step of 3, so it does not move the index.
    for (const Row& row : {Row{5, 1, true}, Row{-3, 0, true}, Row{1, 1, false}}) {
        engine::Log::ClearRecent();
        engine::Prefs::SetInt("CurrentPaletteIndex", row.stored);
        engine::Prefs::SetInt("NextPaletteProgress", -4);
        AddScene("Palette", PaletteScene(3, {kMeadow, kSunset}));
        Start();
        EXPECT_EQ(StoredIndex(), row.played) << row.stored;
        EXPECT_EQ(engine::Prefs::GetInt("NextPaletteProgress", -99), 1) << "a count below 0 counts as none";
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Warning, "\"CurrentPaletteIndex\" holds " + std::to_string(row.stored)), row.warned)
            << row.stored;
    }
}

TEST_F(LevelPaletteChangerTest, AShortPaletteIsPlayedWithWhatItHasAndAnEmptyListLeavesTheScene)
{
    // Left with one wall material and no cube, ground or sky material, so every kind of gap is met
    // in one start.
    LevelPalette shortPalette;
    shortPalette.fogColor = engine::Color::red;
    shortPalette.walls = Palette(kSunset).walls;
    shortPalette.walls.resize(1);
    AddScene("Palette", PaletteScene(3, {kMeadow}));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Palette"));
    // Swapped in after the load and before the first frame, which is when the changer applies its
    // palette. The scene's own materials are noted in the same gap for the comparisons that
    // follow.
    engine::FindObjectOfType<LevelPaletteChanger>()->palettes.front().asset = &shortPalette;
    engine::Material* sceneCube = ChildRenderer("LevelCubes", 0, true).sharedMaterial();
    engine::Material* sceneGround = ChildRenderer("LevelGround", 0).sharedMaterial();
    engine::Material* sceneSky = engine::RenderSettings::Find()->skybox();
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "cube has 0 of the 2 materials a palette needs"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "walls has 1 of the 2 materials a palette needs"));
    for (int i = 0; i < kWallCount; ++i)
        EXPECT_EQ(ChildRenderer("LevelDecor", i).sharedMaterial(), shortPalette.walls.front().Get());
    EXPECT_EQ(ChildRenderer("LevelCubes", 0, true).sharedMaterial(), sceneCube);
    EXPECT_EQ(ChildRenderer("LevelGround", 0).sharedMaterial(), sceneGround) << "no ground material: the floor stays";
    EXPECT_EQ(engine::RenderSettings::Find()->skybox(), sceneSky) << "no sky material: the sky stays";
    EXPECT_EQ(engine::RenderSettings::Find()->fogColor(), engine::Color::red);

    // The first half has stored palette progress; without this the checks that an empty list
    // stores nothing could not hold.
    engine::Prefs::DeleteAll();
    engine::Log::ClearRecent();
    AddScene("Palette", PaletteScene(3, {}));
    Start();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "LevelPaletteChanger 'Changer': palettes is empty"));
    EXPECT_EQ(engine::RenderSettings::Find()->fogColor(), (engine::Color{0.1f, 0.1f, 0.1f, 1.0f}));
    EXPECT_FALSE(engine::Prefs::HasKey("CurrentPaletteIndex"));
    EXPECT_FALSE(engine::Prefs::HasKey("NextPaletteProgress"));
}

TEST_F(LevelPaletteChangerTest, ASceneWithoutTheLevelKitOnlyChangesItsSurroundings)
{
    AddScene("Palette", PaletteScene(3, {kMeadow, kSunset}, false));
    engine::Log::ClearRecent(); // the store's own note on a first use
    LevelPaletteChanger& changer = Start();
    // A missing level part is accepted quietly, unlike an empty palette list, which is reported as
    // an error.
    EXPECT_TRUE(changer.walls.empty() && changer.cubes.empty() && changer.grounds.empty());
    EXPECT_EQ(engine::RenderSettings::Find()->fogColor(), Palette(kMeadow).fogColor);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Warning, ""));
}

TEST_F(LevelPaletteChangerTest, AShippedLevelTakesThePaletteOfTheSavedProgress)
{
    // Index 2 is the third palette; a single start is too few to move on from it in this level.
    engine::Prefs::SetInt("CurrentPaletteIndex", 2);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01_Training"));
    Frames(1);
    const LevelPaletteChanger& changer = *engine::FindObjectOfType<LevelPaletteChanger>();
    // Stops the test before palettes[2] is read from a shorter list.
    ASSERT_EQ(changer.palettes.size(), 3u);
    const LevelPalette& frost = *changer.palettes[2].Get();
    const std::vector<engine::Material*> wallMaterials = frost.WallMaterials();
    // An empty wall list would let the loop below pass without checking a thing.
    ASSERT_FALSE(changer.walls.empty());
    for (const engine::Ref<engine::GameObject>& wall : changer.walls) {
        const engine::Material* look = wall->GetComponent<engine::Renderer>()->sharedMaterial();
        EXPECT_NE(std::find(wallMaterials.begin(), wallMaterials.end(), look), wallMaterials.end()) << wall->name();
    }
    EXPECT_EQ(engine::RenderSettings::Find()->fogColor(), frost.fogColor);
}

} // namespace
} // namespace game::testing
