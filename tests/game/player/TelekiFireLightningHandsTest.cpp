/*
 * Feeds pointer presses to the hands component frame by frame and checks where the two hands go.
 * SetUp loads a small scene in which each animator sits under a holder, and the tests measure the
 * holders. A tap must send the left hand to the action place and back, while a hold must bring the
 * right hand there and pose it without a throw at its end.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/TelekiFireLightningHands.h"

namespace game::testing {
namespace {

// The two hands, each an animator under its holder, between their idle and action places.
class TelekiFireLightningHandsTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The idle place is at the origin and the action place at (0, 1, 2), about 2.24 away; the
        // distances in the tests rest on these two points.
        AddScene("Hands", R"({"objects": [
          {"name": "Hands", "components": [{"type": "TelekiFireLightningHands", "rightHand": {"ref": "right"}, "leftHand": {"ref": "left"},
             "idlePlace": {"ref": "idle"}, "actionPlace": {"ref": "action"}, "attackDelay": 0.1}],
           "children": [{"name": "Idle", "id": "idle"}, {"name": "Action", "id": "action", "position": [0, 1, 2]},
             {"name": "RightHolder", "id": "rightHolder", "children": [{"name": "Right", "id": "right",
                "components": [{"type": "Animator", "controller": "prefabs/player/HandsAnimator.json"}]}]},
             {"name": "LeftHolder", "id": "leftHolder", "children": [{"name": "Left", "id": "left",
                "components": [{"type": "Animator", "controller": "prefabs/player/HandsAnimator.json"}]}]}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hands"));
        hands = engine::FindObjectOfType<TelekiFireLightningHands>();
        ASSERT_NE(hands, nullptr);
        // The holder is the part that is moved, so its transform is kept and not the animator's
        // own.
        right = hands->rightHand->transform().parent();
        left = hands->leftHand->transform().parent();
        Frames(1);
    }
    void TearDown() override
    {
        // The input state is shared by the whole program, so a pointer left down would reach the
        // next test.
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    // One call is one frame of input: a tap is a press and a release, a hold is a row of presses.
    static void Press(bool down)
    {
        engine::Input::SetPointer(down, {100, 100});
        Frames(1);
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose a frame when the product
    // falls just below a whole number.
    static void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TelekiFireLightningHands* hands = nullptr;
    engine::Transform* right = nullptr;
    engine::Transform* left = nullptr;
};

TEST_F(TelekiFireLightningHandsTest, ATapThrowsWithTheLeftHandOutAndBackWhileTheRightHandRests)
{
    Press(true);
    Press(false);
    EXPECT_EQ(hands->attackDelayTimer(), 0.0f);
    RunSeconds(TelekiFireLightningHands::kThrowMoveSeconds + 0.05f);
    EXPECT_NEAR(glm::distance(left->localPosition(), glm::vec3(0, 1, 2)), 0.0f, 1e-3f) << "out at the action place";
    // The 0.05 s from the wait before carries over, so this ends just after the way back is
    // complete.
    RunSeconds(TelekiFireLightningHands::kThrowPauseSeconds + TelekiFireLightningHands::kThrowMoveSeconds);
    EXPECT_NEAR(glm::length(left->localPosition()), 0.0f, 1e-3f) << "back at the idle place";
    EXPECT_NEAR(glm::length(right->position()), 0.0f, 1e-3f);
    EXPECT_EQ(hands->rightHand->GetFloat(AnimatorHashes::GeneralHandsPose), 0.0f);
}

TEST_F(TelekiFireLightningHandsTest, AHoldBringsTheRightHandIntoItsActionPoseAndItsEndThrowsNothing)
{
    Press(true);
    // Two frames are about 0.03 s, less than the attack delay of 0.1 s, so the press does not
    // count as a hold yet.
    Press(true);
    EXPECT_EQ(hands->rightHand->GetFloat(AnimatorHashes::GeneralHandsPose), 0.0f) << "not a hold yet";
    EXPECT_NEAR(glm::length(right->position()), 0.0f, 1e-6f);
    for (int frame = 0; frame < 60; ++frame)
        Press(true);
    EXPECT_EQ(hands->rightHand->GetFloat(AnimatorHashes::GeneralHandsPose), 1.0f);
    // The full way is about 2.24, so 1.5 is roughly two thirds of it.
    EXPECT_GT(glm::length(right->position()), 1.5f) << "most of the way to the action place";
    Press(false);
    RunSeconds(0.3f);
    // Letting go after a hold must not be taken for a tap, which would send the left hand out.
    EXPECT_NEAR(glm::length(left->localPosition()), 0.0f, 1e-6f) << "the left hand stays";
    EXPECT_EQ(hands->rightHand->GetFloat(AnimatorHashes::GeneralHandsPose), 0.0f);
    RunSeconds(2.0f);
    EXPECT_LT(glm::length(right->position()), 0.1f) << "back at rest";
}

} // namespace
} // namespace game::testing
