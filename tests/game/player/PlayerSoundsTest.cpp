/*
 * Checks the footstep source and the vibration count of PlayerSounds while the player of a
 * one-point route stands, walks, pauses and takes damage. The sounds component is added to the
 * loaded player by LoadWithSounds, which each test calls first; the tests then step frames and
 * compare its state with the player's.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/frame/AudioClipsHolder.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerRig.h"
#include "game/player/PlayerSounds.h"

namespace game::testing {
namespace {

class PlayerSoundsTest : public PlayerScene {
protected:
    // The player is assigned before the first frame runs, and the step source is expected after
    // that frame. A failed ASSERT here returns from this helper only, not from the calling test.
    void LoadWithSounds()
    {
        Load({{{0, 0, 10}, MoveTypeToNextPoint::Move, {{0, 0, 4}}}});
        sounds = &player->gameObject().AddComponent<PlayerSounds>();
        sounds->player = player;
        Frames(1);
        ASSERT_NE(sounds->FootSteps(), nullptr);
    }

    PlayerSounds* sounds = nullptr;
};

TEST_F(PlayerSoundsTest, StepsSoundOnlyWhileThePlayerWalksAndAlternateStartingWithTheSecondClip)
{
    LoadWithSounds();
    EXPECT_EQ(sounds->FootSteps()->transform().parent(), &player->transform());
    std::vector<int> steps{sounds->NextStep()};
    auto watch = [&](int frames, const char* when) {
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            // Only changes are recorded, so `steps` holds the order of clips without the frames
            // between them.
            if (sounds->NextStep() != steps.back())
                steps.push_back(sounds->NextStep());
            ASSERT_EQ(sounds->FootSteps()->mute, !player->IsMoving()) << when;
        }
    };
    watch(60, "before the first walk");
    EXPECT_TRUE(sounds->FootSteps()->mute);
    hub->OnStartGame.Raise();
    Frames(2);
    EXPECT_TRUE(player->IsMoving());
    EXPECT_FALSE(sounds->FootSteps()->mute) << "walking";
    ASSERT_GT(FramesUntilAt(0), 0);
    Frames(10);
    EXPECT_TRUE(sounds->FootSteps()->mute) << "standing at the point";
    watch(60, "standing");
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[0], 1) << "the first step played is clip 1";
    // With clips 0 and 1, `1 - previous` is the other one, which gives 1, 0, 1, 0.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 1 - steps[i - 1]);
}

TEST_F(PlayerSoundsTest, APausedGameHoldsTheStepRhythm)
{
    LoadWithSounds();
    engine::Time::SetTimeScale(0.0f);
    const int held = sounds->NextStep();
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_EQ(sounds->NextStep(), held);
    }
    engine::Time::SetTimeScale(1.0f);
    const AudioClipsHolder* clips = AudioClipsHolder::Instance();
    ASSERT_NE(clips->FootStep(1 - held), nullptr);
    // The clip's length in seconds becomes frames, with two to spare: a clip of 0.5 s gives 32.
    Frames(static_cast<int>(clips->FootStep(held)->length() * 60.0f) + 2);
    EXPECT_NE(sounds->NextStep(), held);
}

TEST_F(PlayerSoundsTest, EveryHitAsksForOneVibrationIncludingTheOneThatLosesTheLevel)
{
    LoadWithSounds();
    hub->OnStartGame.Raise();
    bool lost = false;
    hub->OnLoseLevel.Add([&] { lost = true; });
    PlayerHealth* health = &player->gameObject().AddComponent<PlayerHealth>();
    Frames(1);
    int hits = 0;
    // The cap of 100 hits ends the loop even if the level is never lost; the assertion after it
    // then reports that.
    while (!lost && hits < 100) {
        health->TakeDamage();
        ++hits;
        Frames(1);
    }
    ASSERT_TRUE(lost);
    EXPECT_EQ(sounds->VibrationRequests(), hits);
}

} // namespace
} // namespace game::testing
