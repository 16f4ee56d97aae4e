/*
 * Checks the hint that teaches holding a finger to attack, on a small level with a one-enemy
 * point, a three-enemy point and the hint object. Each test boots through Play, then drives the
 * hint by raising events on the Observer and by feeding pointer input frame by frame. Results are
 * read back from the hint itself, from the static tutorial status and attack modes, and from the
 * recorded analytics. The start event has to be raised before any point event, which Play takes
 * care of.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Objects.h"
#include "game/frame/Observer.h"
#include "game/player/AttackModes.h"
#include "game/player/ControlPoint.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/TutorialHand_HoldLoopOnEnemies.h"

namespace game::testing {
namespace {

constexpr const char* kHoldHint = R"({"name": "TutorialHand_DRAG-TO-ATTACK", "components": [
  {"type": "TutorialHand_HoldLoopOnEnemies", "hand": {"ref": "hand"}}], "children": [
  {"name": "Hand", "components": [{"type": "RectTransform", "id": "hand", "sizeDelta": [100, 100]}]}]})";

class HoldHintTest : public TutorialFixture {
protected:
    // `remote` picks the remote variant of the hints. Play has to stay void because ASSERT_NE
    // returns from it, so it hands its results over in the fields.
    void Play(int remote = 0)
    {
        Boot(remote);
        PlayShownLevel(2);
        LoadLevel(Point("Lone", 1) + ", " + Point("Group", 3) + ", " + kHoldHint);
        hub = Observer::Instance();
        hub->OnStartGame.Raise();
        // The search passes true to include inactive objects, since the hint is still hidden here.
        hint = engine::FindObjectOfType<TutorialHand_HoldLoopOnEnemies>(true);
        ASSERT_NE(hint, nullptr);
        // Whatever is not named "Lone" becomes `group`, so a third point in the level would
        // overwrite it.
        for (ControlPoint* point : engine::FindObjectsOfType<ControlPoint>())
            (point->gameObject().name() == "Lone" ? lone : group) = point;
    }
    // Holds a finger on the screen for `frames` frames, then lifts it.
    static void Hold(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Input::SetPointer(true, {500, 900});
            Frames(1);
        }
        // The release gets a frame of its own; without it two calls in a row would look like one
        // long hold.
        engine::Input::SetPointer(false, {500, 900});
        Frames(1);
    }
    [[nodiscard]] int PassedEvents() const
    {
        return static_cast<int>(std::count_if(analytics->records().begin(), analytics->records().end(),
                                              [](const platform::AnalyticsRecord& r) { return r.text == TutorialHand_HoldLoopOnEnemies::kPassedEvent; }));
    }

    Observer* hub = nullptr;
    TutorialHand_HoldLoopOnEnemies* hint = nullptr;
    ControlPoint* lone = nullptr;
    ControlPoint* group = nullptr;
};

TEST_F(HoldHintTest, TheHintWaitsForTheFirstPointWithAGroupOfEnemies)
{
    Play();
    hub->OnPointStarted.Raise(*lone);
    EXPECT_FALSE(hint->IsShown());
    // The point with one enemy was passed over; this one has three.
    hub->OnPointStarted.Raise(*group);
    EXPECT_TRUE(hint->IsShown());
    EXPECT_EQ(TutorialsActivityStatus::CurrentDisplayTutorial(), GameConstants::HoldTutorialName);
}

TEST_F(HoldHintTest, OnlyOneUnbrokenHoldOfOverASecondCompletesIt)
{
    Play();
    hub->OnPointStarted.Raise(*group);
    // At 60 frames a second the two holds add up to 108 frames, or 1.8 s, so a hint that summed
    // them would wrongly close here.
    Hold(54); // 0.9 s
    Hold(54);
    EXPECT_TRUE(hint->IsShown()) << "two short holds are not one long one";
    // The attack is reported before the long hold because the passed event depends on it: the next
    // test holds as long without it and gets no event. 62 frames are about 1.03 s, just over the
    // second.
    hub->OnHoldAttack.Raise();
    Hold(62);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_EQ(PassedEvents(), 1);
}

TEST_F(HoldHintTest, ALevelWonWithoutAHoldAttackSendsNothingButMarksTheHintShown)
{
    Play();
    hub->OnPointStarted.Raise(*group);
    Hold(62);
    hub->CallOnWinLevel();
    EXPECT_EQ(PassedEvents(), 0);
    EXPECT_TRUE(TutorialsActivityStatus::IsTutorialAlreadyShown(GameConstants::HoldTutorialName));
}

TEST_F(HoldHintTest, WithTheHoldOnlyVariantATapDoesNotShootWhileTheHoldHintIsShownLast)
{
    Play(3);
    hub->OnPointStarted.Raise(*group);
    EXPECT_FALSE(AttackModes::IsTapAttackAvailable());
    EXPECT_TRUE(AttackModes::IsHoldAttackAvailable());
}

TEST_F(HoldHintTest, WithTheTapOnlyVariantBothAttacksWorkDuringTheHoldHint)
{
    Play(2);
    // Puts the tap hint in place as the one shown last, as if the player came from its level.
    // Variant 2 blocks holding until the hold hint takes over at the group.
    TutorialsActivityStatus::SetCurrentDisplayTutorial(std::string(GameConstants::TapTutorialName));
    EXPECT_FALSE(AttackModes::IsHoldAttackAvailable()) << "the tap hint of the level before still holds";
    hub->OnPointStarted.Raise(*group);
    EXPECT_TRUE(AttackModes::IsTapAttackAvailable());
    EXPECT_TRUE(AttackModes::IsHoldAttackAvailable());
}

TEST_F(HoldHintTest, APassedPointOrALossHidesTheHintLeavingItUnmarked)
{
    Play();
    hub->OnPointStarted.Raise(*group);
    hub->OnPointPassed.Raise(*group);
    EXPECT_FALSE(hint->IsShown());
    // The loss comes after the hint is already hidden, and neither step may set the shown flag.
    hub->CallOnLoseLevel();
    EXPECT_FALSE(TutorialsActivityStatus::IsTutorialAlreadyShown(GameConstants::HoldTutorialName));
}

} // namespace
} // namespace game::testing
