/*
 * Checks how InputManager turns the pointer into movement per frame and how it decides whether a
 * touch belongs to the UI. The tests place the pointer through the static engine::Input, run one
 * frame and read the manager's static results. Movement is a difference between two frames, so a
 * touch needs one frame to set its start before a second can show any. The second fixture loads a
 * scene with a canvas instead, so that the same moves can begin on or off a control.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/player/InputManager.h"

namespace game::testing {
namespace {

class Finger : public GameFixture {
protected:
    void Load(bool invertVertical)
    {
        AddScene("Level", std::string(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Input", "components": [{"type": "InputManager", "invertVertical": )") +
                              (invertVertical ? "true" : "false") + "}]}]}");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
    }
    void TearDown() override
    {
        // The pointer is static state, so a finger left down by one test would still be down when
        // the next one begins.
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    static void Move(bool down, glm::vec2 fractions)
    {
        // Fractions are scaled by the current screen size, and the frame run here makes two calls
        // in a row two successive frames of one touch.
        engine::Input::SetPointer(down, fractions * engine::Screen::size());
        Frames(1);
    }
};

TEST_F(Finger, TheMovementOfEachFrameIsMeasuredInScreenFractionsFromTheSecondFrameOfATouch)
{
    Load(false);
    Move(true, {0.5f, 0.5f});
    EXPECT_EQ(InputManager::InputDelta(), glm::vec2(0.0f)) << "the first frame of a touch reports no movement";
    Move(true, {0.6f, 0.8f});
    EXPECT_NEAR(InputManager::InputDelta().x, 0.1f, 1e-5f);
    EXPECT_NEAR(InputManager::InputDelta().y, 0.3f, 1e-5f);
    EXPECT_NEAR(glm::length(InputManager::InputDeltaNormalized()), 1.0f, 1e-5f);
    // The move (0.1, 0.3) has the length sqrt(0.01 + 0.09) = sqrt(0.1), so the normalised x is
    // about 0.316.
    EXPECT_NEAR(InputManager::InputDeltaNormalized().x, 0.1f / std::sqrt(0.1f), 1e-4f);
    Frames(1);
    EXPECT_EQ(InputManager::InputDelta(), glm::vec2(0.0f)) << "a finger that rests does not move";
    EXPECT_EQ(InputManager::InputDeltaNormalized(), glm::vec2(0.0f));
    // The finger lifts 0.3 to the right of its last place, so measuring the release frame would
    // show up as movement.
    Move(false, {0.9f, 0.9f});
    EXPECT_EQ(InputManager::InputDelta(), glm::vec2(0.0f)) << "a released finger does not move";
    Move(true, {0.1f, 0.1f});
    EXPECT_EQ(InputManager::InputDelta(), glm::vec2(0.0f)) << "a new touch does not jump from the last one";
}

TEST_F(Finger, AnInvertedVerticalTurnsAnUpwardMoveDown)
{
    Load(true);
    Move(true, {0.5f, 0.5f});
    Move(true, {0.55f, 0.7f});
    EXPECT_NEAR(InputManager::InputDelta().x, 0.05f, 1e-5f);
    EXPECT_NEAR(InputManager::InputDelta().y, -0.2f, 1e-5f);
}

// A screen with a button in its upper left quarter and a plain picture in its upper right one.
class FingerOverUI : public Finger {
protected:
    void SetUp() override
    {
        Finger::SetUp();
        AddScene("Level", R"({"objects": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Input", "components": [{"type": "InputManager"}]},
            {"name": "UI", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
             "children": [
                {"name": "Button", "layer": "UI", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                    {"type": "Image"}, {"type": "Button"}]},
                {"name": "Picture", "layer": "UI", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image"}]}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
    }
};

TEST_F(FingerOverUI, ATouchThatBeginsOnAControlNeitherAimsNorCountsAsTheGame)
{
    const struct {
        const char* where;
        glm::vec2 start;
        bool ui;
    } cases[] = {{"on the button", {0.25f, 0.75f}, true}, {"on a plain picture", {0.75f, 0.75f}, false}, {"on nothing", {0.5f, 0.25f}, false}};
    for (const auto& c : cases) {
        // Lifts the finger first; otherwise the touch of the previous case would go on and keep
        // its owner.
        Move(false, c.start);
        Move(true, c.start);
        EXPECT_EQ(InputManager::TouchBelongsToUI(), c.ui) << c.where;
        // From the button this leads to (0.35, 0.45), below its lower edge at 0.5, so the owner
        // must come from where the touch began.
        Move(true, c.start + glm::vec2(0.1f, -0.3f));
        EXPECT_EQ(InputManager::TouchBelongsToUI(), c.ui) << c.where << ": the touch keeps its owner wherever it goes";
        EXPECT_EQ(InputManager::InputDelta() == glm::vec2(0.0f), c.ui) << c.where;
    }
}

} // namespace
} // namespace game::testing
