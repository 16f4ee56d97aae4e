/*
 * Checks which gun the holder starts with and how it exchanges one gun for another. The starting
 * choice depends on stored preferences and the installed progression queries, so tests set those
 * before loading the rig. Changes are raised through the hub's OnChangeGun event, after which the
 * tests step frames and watch gun height, active state and the gun being held. The rig's guns
 * record their resets and shots, which shows which gun received a call.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/player/GunProgressionQueries.h"
#include "game/player/HandsEffectsHolder.h"
#include "game/player/PlayerRig.h"
#include "game/player/SkinnedHands.h"

namespace game::testing {
namespace {

class Guns : public PlayerScene {
protected:
    void LoadRig() { Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 4}}}}); }
    [[nodiscard]] static float Height(const Gun& gun) { return gun.transform().localPosition().y; }
};

TEST_F(Guns, TheStoredSelectionIsCheckedBeforeItIsHeld)
{
    // Two answers are expected because the stored choice is checked twice: once against the
    // numbers and usability rules, and once against the guns in the scene. A stored 5 is a valid
    // PoisonGun and is selected, yet this holder has none and falls back to fire.
    struct Case {
        const char* name;
        std::optional<int> stored;
        std::optional<int> trial;
        bool iceUsable;
        GunType selected; // what LastSelectedGun answers
        GunType held;     // what this holder of a fire and an ice gun holds
    };
    const std::vector<Case> cases = {
        {"fresh install", std::nullopt, std::nullopt, true, GunType::LightningGun, GunType::FireGun},
        {"a usable gun", 3, std::nullopt, true, GunType::IceGun, GunType::IceGun},
        {"a gun not owned", 3, std::nullopt, false, GunType::LightningGun, GunType::FireGun},
        {"the gun lent for a trial", 3, 3, false, GunType::IceGun, GunType::IceGun},
        {"no gun at all", 42, std::nullopt, true, GunType::LightningGun, GunType::FireGun},
        {"the empty number", -1, std::nullopt, true, GunType::LightningGun, GunType::FireGun},
        {"a gun this scene lacks", 5, std::nullopt, true, GunType::PoisonGun, GunType::FireGun},
    };
    for (const Case& c : cases) {
        // Rows without a stored or trial gun rely on the key being absent, so values from the row
        // before must go.
        engine::Prefs::DeleteAll();
        if (c.stored)
            engine::Prefs::SetInt("LastSelectedGun", *c.stored);
        if (c.trial)
            engine::Prefs::SetInt("CurrentTrialGun", *c.trial);
        // The progression opens with the lightning gun, which this scene's holder lacks.
        GunProgressionQueries::Install([] { return GunType::LightningGun; },
                                       [&c](GunType gun) { return gun != GunType::IceGun || c.iceUsable; });
        // Asked before the rig loads, so the answer comes from preferences and queries alone.
        EXPECT_EQ(GunsHolder::LastSelectedGun(), c.selected) << c.name;
        LoadRig();
        ASSERT_NE(holder->CurrentGun(), nullptr) << c.name;
        EXPECT_EQ(holder->CurrentGun()->gunType, c.held) << c.name;
    }
}

TEST_F(Guns, OnAFreshInstallTheGunOfTheFirstProgressionStepIsShown)
{
    // Fire is what the holder falls back to in the table above, so holding ice shows that the
    // first progression step was really used.
    GunProgressionQueries::Install([] { return GunType::IceGun; }, nullptr);
    LoadRig();
    Frames(15);
    EXPECT_EQ(holder->CurrentGun(), &GunOf(GunType::IceGun));
    EXPECT_TRUE(GunOf(GunType::IceGun).gameObject().activeSelf());
    EXPECT_FALSE(GunOf(GunType::FireGun).gameObject().activeSelf());
}

TEST_F(Guns, AChangeLowersTheHeldGunHidesItRaisesTheNewOneAndMovesTheHandsOver)
{
    LoadRig();
    Frames(15);
    RecordingGun& fire = GunOf(GunType::FireGun);
    RecordingGun& ice = GunOf(GunType::IceGun);
    ASSERT_EQ(holder->CurrentGun(), &fire);
    EXPECT_NEAR(Height(fire), 0.0f, 1e-4f);
    // Loading the rig may already have reset the gun, so the check counts from here.
    const int resets = fire.resets;

    hub->OnChangeGun.Raise(GunType::IceGun);
    // No frame has passed since the event, so the reset must happen inside the call that raises
    // it.
    EXPECT_EQ(fire.resets, resets + 1);
    // The gun drops three units in about 12 frames: six frames put it at -1.5, and the seven that
    // follow carry it past the bottom, where the guns are exchanged.
    Frames(6);
    EXPECT_NEAR(Height(fire), -1.5f, 1e-3f) << "half way down";
    EXPECT_EQ(holder->CurrentGun(), &fire) << "the old gun is held while it goes down";
    Frames(7);
    EXPECT_FALSE(fire.gameObject().activeSelf());
    EXPECT_TRUE(ice.gameObject().activeSelf());
    EXPECT_EQ(holder->CurrentGun(), &ice);
    SkinnedHands* shown = hands->currentHands();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().parent(), &ice.transform());
    // The hands must take their effects from the new gun as well as their parent, or they would
    // keep the old element's look.
    EXPECT_EQ(shown->currentEffectsHolder(), ice.GetComponent<HandsEffectsHolder>());
    Frames(15);
    EXPECT_NEAR(Height(ice), 0.0f, 1e-4f);
}

TEST_F(Guns, ASingleShotWhileTheGunGoesDownIsFiredByTheOldGun)
{
    LoadRig();
    hub->OnStartGame.Raise();
    Frames(15);
    // The change starts before the tap, so the shot arrives while fire is still the held gun. A
    // holder that switched at once would give the shot to ice.
    hub->OnChangeGun.Raise(GunType::IceGun);
    Touch({0.5f, 0.6f});
    Release({0.5f, 0.6f});
    Frames(8);
    EXPECT_EQ(GunOf(GunType::FireGun).shots, 1);
    EXPECT_EQ(GunOf(GunType::IceGun).shots, 0);
}

TEST_F(Guns, ChangingToTheHeldGunLowersAndRaisesIt)
{
    LoadRig();
    Frames(15);
    RecordingGun& fire = GunOf(GunType::FireGun);
    hub->OnChangeGun.Raise(GunType::FireGun);
    // The lowest height is sampled while the gun moves, because by the end it is back at zero and
    // the dip would leave no trace.
    float lowest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        lowest = std::min(lowest, Height(fire));
    }
    // Sampling once a frame can miss the exact bottom. At an even pace a frame covers 3 / 12 =
    // 0.25 units, which the tolerance of 0.3 allows for.
    EXPECT_NEAR(lowest, -3.0f, 0.3f);
    EXPECT_NEAR(Height(fire), 0.0f, 1e-4f);
    EXPECT_TRUE(fire.gameObject().activeSelf());
    EXPECT_EQ(holder->CurrentGun(), &fire);
}

TEST_F(Guns, ANewChangeTakesOverFromOneStillRunning)
{
    LoadRig();
    Frames(15);
    hub->OnChangeGun.Raise(GunType::IceGun);
    // Five frames are fewer than the lowering needs, so the first change is cut off before ice is
    // shown.
    Frames(5);
    hub->OnChangeGun.Raise(GunType::FireGun);
    Frames(40);
    EXPECT_EQ(holder->CurrentGun(), &GunOf(GunType::FireGun));
    EXPECT_TRUE(GunOf(GunType::FireGun).gameObject().activeSelf());
    EXPECT_FALSE(GunOf(GunType::IceGun).gameObject().activeSelf()) << "one gun shown at a time";
}

TEST_F(Guns, AChangeToAGunTheHolderLacksIsLoggedAndKeepsTheGun)
{
    LoadRig();
    Frames(15);
    hub->OnChangeGun.Raise(GunType::StoneGun);
    // Longer than a full lowering, so a change that had been started by mistake would show by now.
    Frames(20);
    EXPECT_EQ(holder->CurrentGun(), &GunOf(GunType::FireGun));
    EXPECT_TRUE(GunOf(GunType::FireGun).gameObject().activeSelf());
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "has no StoneGun"));
}

} // namespace
} // namespace game::testing
