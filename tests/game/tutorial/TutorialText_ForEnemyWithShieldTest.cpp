/*
 * Checks the shield text, a hint without a hand that appears when the level starts and goes away
 * at the next defeated enemy. The tests raise the events in order on the Observer and read the
 * hint's visibility; a win then stores it as shown under its object name.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "game/frame/Observer.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/TutorialText_ForEnemyWithShield.h"

namespace game::testing {
namespace {

constexpr const char* kShieldText = R"({"name": "TutorialText_SHIELD", "components": [{"type": "TutorialText_ForEnemyWithShield"}]})";

class ShieldTextTest : public TutorialFixture {};

TEST_F(ShieldTextTest, TheTextShowsFromTheStartUntilTheNextDefeatAndAWinMarksIt)
{
    Boot(0);
    PlayShownLevel(3);
    LoadLevel(kShieldText);
    Observer& hub = *Observer::Instance();
    auto& hint = *engine::FindObjectOfType<TutorialText_ForEnemyWithShield>(true);
    EXPECT_FALSE(hint.IsShown());
    // Raised while the text is still hidden. If this defeat were remembered, the text would close
    // as soon as it opened.
    hub.OnEnemyDefeated.Raise();
    hub.OnStartGame.Raise();
    EXPECT_TRUE(hint.IsShown()) << "a defeat before the start does not count";
    hub.OnEnemyDefeated.Raise();
    EXPECT_FALSE(hint.IsShown());
    hub.CallOnWinLevel();
    EXPECT_TRUE(TutorialsActivityStatus::IsTutorialAlreadyShown("TutorialText_SHIELD"));
}

TEST_F(ShieldTextTest, WithHintsSwitchedOffRemotelyNothingEverShows)
{
    // Remote value 1 switches the hints off, while the level is still the text's own, so the
    // switch alone keeps it hidden.
    Boot(1);
    PlayShownLevel(3);
    LoadLevel(kShieldText);
    Observer::Instance()->OnStartGame.Raise();
    EXPECT_FALSE(engine::FindObjectOfType<TutorialText_ForEnemyWithShield>(true)->IsShown());
}

} // namespace
} // namespace game::testing
