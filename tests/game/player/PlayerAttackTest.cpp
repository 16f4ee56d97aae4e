/*
 * Tests how touches become attacks: a touch released early fires one shot, and one kept down fires
 * the gun on every frame after a tenth of a second. The fixture starts a game on a one-point
 * route, waits until the first gun is held, and then counts shots, fires and resets on the
 * recording gun beside the tap and hold events of the hub. Frame counts carry the timing, with six
 * frames to a tenth of a second, so adding or removing a frame can change what a test proves.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/player/AttackModes.h"
#include "game/player/PlayerRig.h"

namespace game::testing {
namespace {

class Attack : public PlayerScene {
protected:
    void SetUp() override
    {
        PlayerScene::SetUp();
        Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 4}}}});
        hub->OnTapAttack.Add([this] { ++taps; });
        hub->OnHoldAttack.Add([this] { ++holds; });
        hub->OnStartGame.Raise();
        Frames(10); // past the first gun's raise
        gun = &GunOf(GunType::FireGun);
        ASSERT_EQ(holder->CurrentGun(), gun);
    }
    // A touch held for `frames` frames at one place, then released.
    void Press(glm::vec2 where, int frames)
    {
        Touch(where);
        Frames(frames);
        Release(where);
        Frames(1);
    }
    RecordingGun* gun = nullptr;
    int taps = 0;
    int holds = 0;
};

TEST_F(Attack, AShortTouchFiresOneShotATenthOfASecondAfterItBegan)
{
    Touch({0.5f, 0.6f});
    Frames(1);
    Release({0.5f, 0.6f});
    // Five frames have passed since the touch began, one short of a tenth of a second; two more
    // carry it past the mark.
    Frames(4);
    EXPECT_EQ(gun->shots, 0);
    Frames(2);
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(gun->fires, 0);
    EXPECT_EQ(holds, 0);
    Frames(30);
    EXPECT_EQ(gun->shots, 1);
}

TEST_F(Attack, ATouchPressedAndReleasedBetweenTwoFramesIsStillATap)
{
    Touch({0.5f, 0.6f});
    // No frame runs between the press and the release, so by the next frame the finger is already
    // up and the press must have been remembered.
    Release({0.5f, 0.6f});
    Frames(10);
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(Attack, QuickTapsGiveOneShotEach)
{
    for (int i = 0; i < 3; ++i) {
        Press({0.5f, 0.6f}, 1);
        // A round takes 4 frames, fewer than the 6 a shot waits, so the next touch begins while
        // the last shot is still pending and must not cancel it.
        Frames(2);
    }
    Frames(10);
    EXPECT_EQ(gun->shots, 3);
    EXPECT_EQ(taps, 3);
}

TEST_F(Attack, AHeldTouchFiresEveryFrameFromATenthOfASecondAndRaisesTheHoldOnce)
{
    Touch({0.5f, 0.6f});
    Frames(5);
    EXPECT_EQ(gun->fires, 0);
    Frames(1);
    EXPECT_EQ(gun->fires, 1);
    Frames(24);
    // Firing starts on frame 6 and goes on through frame 30, which makes 25.
    EXPECT_EQ(gun->fires, 25);
    EXPECT_EQ(holds, 1);
    Release({0.5f, 0.6f});
    Frames(10);
    EXPECT_EQ(gun->shots, 0) << "a hold is no tap";
    EXPECT_EQ(taps, 0);

    Press({0.5f, 0.6f}, 20);
    EXPECT_EQ(holds, 2) << "every hold raises it again";
}

TEST_F(Attack, TheEndOfATouchResetsEveryGunNotOnlyTheHeldOne)
{
    RecordingGun& ice = GunOf(GunType::IceGun);
    // Earlier resets are counted too, so the test compares with the values from before the touch.
    const int fireResets = gun->resets;
    const int iceResets = ice.resets;
    Press({0.5f, 0.6f}, 20);
    EXPECT_EQ(gun->resets, fireResets + 1);
    EXPECT_EQ(ice.resets, iceResets + 1);
}

TEST_F(Attack, TheLowestFifthOfTheScreenBelongsToTheGunSlider)
{
    Press({0.5f, 0.1f}, 1);
    Frames(10);
    EXPECT_EQ(gun->shots, 0) << "no tap from the slider's strip";

    Touch({0.5f, 0.19f});
    Frames(30);
    EXPECT_EQ(gun->fires, 0) << "no hold there either";
    // The 30 frames spent in the strip don't count towards the hold; the wait starts where the
    // finger leaves it.
    Touch({0.5f, 0.5f}); // dragged up out of the strip
    Frames(5);
    EXPECT_EQ(gun->fires, 0);
    Frames(2);
    EXPECT_GT(gun->fires, 0) << "a tenth of a second above the strip starts the hold";
    Release({0.5f, 0.5f});
    Frames(10);
    EXPECT_EQ(gun->shots, 0);
}

TEST_F(Attack, ModesTheTutorialForbidsDoNothing)
{
    AttackModes::SetRules([] { return false; }, nullptr);
    Press({0.5f, 0.6f}, 1);
    Frames(10);
    EXPECT_EQ(gun->shots, 0);
    Press({0.5f, 0.6f}, 20);
    EXPECT_GT(gun->fires, 0) << "holds stay allowed";

    // The first rule governs taps and the second holds, and null allows the mode. Setting both
    // replaces the earlier pair, so taps work again here.
    AttackModes::SetRules(nullptr, [] { return false; });
    const int fires = gun->fires;
    Press({0.5f, 0.6f}, 20);
    EXPECT_EQ(gun->fires, fires);
    Press({0.5f, 0.6f}, 1);
    Frames(10);
    EXPECT_EQ(gun->shots, 1);
}

TEST_F(Attack, AHoldCutShortByTheLevelsEndIsNotResetByItsRelease)
{
    Touch({0.5f, 0.6f});
    Frames(20);
    const int resets = gun->resets;
    hub->CallOnWinLevel();
    Release({0.5f, 0.6f});
    Frames(5);
    EXPECT_EQ(gun->resets, resets) << "the attack input stopped with the level";
}

TEST_F(Attack, NoAttackWhileNoLevelIsPlayed)
{
    hub->CallOnLoseLevel();
    Press({0.5f, 0.6f}, 1);
    Press({0.5f, 0.6f}, 20);
    Frames(10);
    EXPECT_EQ(gun->shots, 0);
    EXPECT_EQ(gun->fires, 0);
}

} // namespace
} // namespace game::testing
