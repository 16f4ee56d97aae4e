/*
 * Checks the hint whose hand points at an enemy and asks for a tap, on a level with a two-enemy
 * point and a one-enemy point. Play boots the game, raises the start event and fetches the hint;
 * the tests then raise point, tap, win and loss events and damage the enemy directly. What is
 * checked is the hint's visibility and target, the hand's place on the screen, the analytics
 * event, and the shown flag that outlives a level. A tap has to be raised before the damage for
 * the hit to count as the player's.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/frame/Observer.h"
#include "game/player/AttackModes.h"
#include "game/player/ControlPoint.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/TutorialHand_TapBlinkOnEnemy.h"

namespace game::testing {
namespace {

// The heightOffset of 1.5 is used again in the projection check of the first test, so the two
// numbers must change together.
constexpr const char* kTapHint = R"({"name": "TutorialHand_TAP-TO-SHOOT", "components": [
  {"type": "TutorialHand_TapBlinkOnEnemy", "heightOffset": 1.5, "handCenter": {"ref": "hand"}}], "children": [
  {"name": "Hand", "components": [{"type": "RectTransform", "id": "hand", "sizeDelta": [100, 100]}]}]})";

class TapHintTest : public TutorialFixture {
protected:
    // Level 1 is the one the tap hint belongs to; on another shown level it would stay hidden and
    // the tests would have nothing to drive.
    void Play(int remote = 0)
    {
        Boot(remote);
        PlayShownLevel(1);
        LoadLevel(Point("First", 2) + ", " + Point("Second", 1) + ", " + kTapHint);
        hub = Observer::Instance();
        hub->OnStartGame.Raise();
        hint = engine::FindObjectOfType<TutorialHand_TapBlinkOnEnemy>(true);
        ASSERT_NE(hint, nullptr);
        // Only the name "First" is tested, so the other point falls to `second`.
        for (ControlPoint* point : engine::FindObjectsOfType<ControlPoint>())
            (point->gameObject().name() == "First" ? first : second) = point;
    }
    [[nodiscard]] int PassedEvents() const
    {
        return static_cast<int>(std::count_if(analytics->records().begin(), analytics->records().end(),
                                              [](const platform::AnalyticsRecord& r) { return r.text == TutorialHand_TapBlinkOnEnemy::kPassedEvent; }));
    }

    Observer* hub = nullptr;
    TutorialHand_TapBlinkOnEnemy* hint = nullptr;
    ControlPoint* first = nullptr;
    ControlPoint* second = nullptr;
};

TEST_F(TapHintTest, AtTheFirstPointTheHandPointsAtItsFirstEnemyUntilATapHitsIt)
{
    Play();
    EXPECT_FALSE(hint->IsShown()) << "hidden until the first point";
    hub->OnPointStarted.Raise(*first);
    ASSERT_TRUE(hint->IsShown());
    EXPECT_EQ(TutorialsActivityStatus::CurrentDisplayTutorial(), GameConstants::TapTutorialName);
    Enemy* pointed = hint->followEnemy.Get();
    ASSERT_NE(pointed, nullptr);
    // The point holds First0 and further enemies; the hand has to take the one with index 0.
    EXPECT_EQ(pointed->gameObject().name(), "First0");

    // A frame has to pass so that the hint can move the hand before its place is compared. The
    // expected place is the enemy's position raised by 1.5 world units and projected to the
    // screen, with half a pixel of tolerance.
    Frames(1);
    const glm::vec3 expected = engine::Camera::main()->WorldToScreenPoint(pointed->Position() + glm::vec3(0, 1.5f, 0));
    EXPECT_NEAR(hint->handCenter->position().x, expected.x, 0.5f);
    EXPECT_NEAR(hint->handCenter->position().y, expected.y, 0.5f);

    // Tap first, hit second: the damage ends the hint, and the tap before it decides whether the
    // passed event goes out.
    hub->OnTapAttack.Raise();
    pointed->EnemyHealth()->TakeDamage(1);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_EQ(hint->followEnemy.Get(), nullptr);
    EXPECT_EQ(PassedEvents(), 1);
    pointed->EnemyHealth()->TakeDamage(1);
    EXPECT_EQ(PassedEvents(), 1) << "the result is sent once";

    hub->OnPointStarted.Raise(*second);
    EXPECT_FALSE(hint->IsShown()) << "the hint belongs to the first point only";
}

TEST_F(TapHintTest, AnEnemyHitWithoutATapEndsTheHintWithoutTheEvent)
{
    Play();
    hub->OnPointStarted.Raise(*first);
    // No OnTapAttack came before this damage, so the hint closes but the count stays at 0.
    hint->followEnemy->EnemyHealth()->TakeDamage(1);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_EQ(PassedEvents(), 0);
}

TEST_F(TapHintTest, TheHintIsMarkedShownOnlyByAWinSoALostLevelShowsItAgain)
{
    Play();
    hub->OnPointStarted.Raise(*first);
    // A loss hides the hint and leaves the flag unset, which is what lets the reload below show it
    // again.
    hub->CallOnLoseLevel();
    EXPECT_FALSE(hint->IsShown());
    EXPECT_FALSE(TutorialsActivityStatus::IsTutorialAlreadyShown(GameConstants::TapTutorialName));

    LoadLevel(Point("First", 2) + ", " + kTapHint);
    // Fetched afresh because the pointer from Play belongs to the level before; the Observer is
    // asked for again for the same reason.
    hint = engine::FindObjectOfType<TutorialHand_TapBlinkOnEnemy>(true);
    EXPECT_TRUE(hint->CanShow()) << "the retry shows it again";
    Observer::Instance()->OnStartGame.Raise();
    Observer::Instance()->CallOnWinLevel();
    EXPECT_TRUE(TutorialsActivityStatus::IsTutorialAlreadyShown(GameConstants::TapTutorialName));

    // A third load of the same level, now with the flag set by the win, must refuse the hint.
    LoadLevel(Point("First", 2) + ", " + kTapHint);
    EXPECT_FALSE(engine::FindObjectOfType<TutorialHand_TapBlinkOnEnemy>(true)->CanShow()) << "once won, never again";
}

TEST_F(TapHintTest, WithTheTapOnlyVariantAHoldDoesNotAttackWhileTheTapHintIsShownLast)
{
    Play(2);
    // No hint has been shown yet, so even the restricting variant allows a hold. The limit starts
    // when the point brings up the tap hint.
    EXPECT_TRUE(AttackModes::IsHoldAttackAvailable());
    hub->OnPointStarted.Raise(*first);
    EXPECT_FALSE(AttackModes::IsHoldAttackAvailable());
    EXPECT_TRUE(AttackModes::IsTapAttackAvailable());
}

TEST_F(TapHintTest, APointWithoutEnemiesIsReportedAndTheHintHides)
{
    Play();
    hub->OnPointStarted.Raise(*second);
    // Removed at once, so that the search after the next load can only return the new hint. `hint`
    // must not be used until it is assigned again.
    engine::DestroyImmediate(&hint->gameObject());
    LoadLevel(Point("Empty", 0) + ", " + kTapHint);
    ControlPoint& empty = *engine::FindObjectOfType<ControlPoint>();
    hint = engine::FindObjectOfType<TutorialHand_TapBlinkOnEnemy>(true);
    // A point with 0 enemies gives the hand nothing to point at, so an error is expected in the
    // log along with a hidden hint.
    Observer::Instance()->OnPointStarted.Raise(empty);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "no enemy"));
}

TEST_F(TapHintTest, AnEnemyDestroyedWhilePointedAtLeavesTheHintStanding)
{
    Play();
    hub->OnPointStarted.Raise(*first);
    engine::DestroyImmediate(&hint->followEnemy->gameObject());
    // Two frames run the hint with its target gone. The reference has to read as null instead of
    // handing out a dead enemy.
    Frames(2);
    EXPECT_EQ(hint->followEnemy.Get(), nullptr);
}

} // namespace
} // namespace game::testing
