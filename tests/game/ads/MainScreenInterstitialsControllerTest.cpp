/*
 * Checks when the main screen asks for an interstitial: after the variant's delay, with the
 * countdown filling its last three seconds, and again after each outcome. Tests load a level
 * without starting it, raise hub events for windows, upgrades and the level start, and compare
 * show counts over stretches of game time. The mid-level variant is one that asks for nothing, so
 * the counted shows come from the main screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/ads/InterstitialFixture.h"
#include "game/ads/MainScreenInterstitialsController.h"

namespace game::testing {
namespace {

// One fighting point, so a started level has something to do for a while.
const std::vector<RoutePoint> kRoute{{{0, 0, 8}, MoveTypeToNextPoint::Move, {{0, 0, 4}}}};

class MainScreenInterstitials : public InterstitialScene {
protected:
    // Drops a fraction of a frame; 0.5 s is 30 frames.
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * kFramesPerSecond)); }
};

struct DelayCase {
    const char* variant;
    double delay; // seconds; 0: never
};

class MainScreenDelay : public MainScreenInterstitials, public ::testing::WithParamInterface<DelayCase> {};

// For a delay of 7 s: no countdown at 3.9 s, counting but no show at 4.1 s, one show at 7.1 s, and
// the next about 7 s after the first.
TEST_P(MainScreenDelay, TheCountdownStartsBeforeTheDelayAndTheInterstitialComesAtItAndAgainAfterEachOutcome)
{
    const DelayCase& c = GetParam();
    LoadLevel(c.variant, "NoInterAfterControlPoint", kRoute);
    if (c.delay == 0) {
        // Longer than two rounds of the longest delay, 15 s.
        RunSeconds(40);
        EXPECT_EQ(Shows(), 0);
        EXPECT_FALSE(timer->IsCounting());
        EXPECT_FALSE(engine::FindObjectOfType<MainScreenInterstitialsController>()->IsWaiting()) << "the control variant starts nothing";
        return;
    }
    RunSeconds(c.delay - kCountdownSeconds - 0.1);
    EXPECT_FALSE(timer->IsCounting());
    RunSeconds(0.2);
    EXPECT_TRUE(timer->IsCounting()) << "the countdown starts its own length before the delay";
    EXPECT_EQ(Shows(), 0);
    RunSeconds(kCountdownSeconds);
    EXPECT_EQ(Shows(), 1);
    // Measuring starts about 0.1 s after the show, so the result comes out slightly under the
    // delay; the tolerance covers that.
    EXPECT_NEAR(SecondsUntilNextShow(c.delay + 5), c.delay, 0.2) << "the outcome starts the wait over";
}

// The variant doubles as the test name, so it must be unique and made of characters that
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Variants, MainScreenDelay,
                         ::testing::Values(DelayCase{"Control", 0}, DelayCase{"ShowAfter7sec", 7}, DelayCase{"ShowAfter10sec", 10},
                                           DelayCase{"ShowAfter15sec", 15}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.variant); });

// Two windows over the main screen, each raising "disable" when it opens and "enable" when it
// closes, in every order in which both open and close.
TEST_F(MainScreenInterstitials, WindowsOpenedAndClosedInAnyOrderLeaveOneWaitAndNoneOnceTheLevelStarts)
{
    const std::vector<std::string> orders{"o1 o2 c1 c2", "o1 o2 c2 c1", "o1 c1 o2 c2", "o2 o1 c1 c2", "o2 o1 c2 c1", "o2 c2 o1 c1"};
    for (const std::string& order : orders) {
        SCOPED_TRACE(order);
        LoadLevel("ShowAfter7sec", "NoInterAfterControlPoint", kRoute);
        const int atLoad = Shows();
        // Each step is three characters long with its space, so the index lands on the letter, and
        // the letter alone picks the event.
        for (std::size_t at = 0; at < order.size(); at += 3) {
            if (order[at] == 'o')
                hub->OnNeedDisableCrossPromo.Raise();
            else
                hub->OnNeedEnableCrossPromo.Raise();
            RunSeconds(0.5);
        }
        // The last window closed 0.5 s ago, so this ends at 20.5 s: shows fall at 7 s and 14 s,
        // and the third, due at 21 s, is just out of reach.
        RunSeconds(20);
        EXPECT_EQ(Shows() - atLoad, 2) << "one wait of 7 s after the last window, and one after its outcome";

        // The countdown for that third show has been running since about 18 s, so the start has to
        // stop a running countdown as well as a wait.
        hub->OnStartGame.Raise();
        const int beforeStart = Shows();
        hub->OnNeedDisableCrossPromo.Raise();
        hub->OnNeedEnableCrossPromo.Raise(); // the settings opened and closed during the fight
        RunSeconds(40);
        EXPECT_EQ(Shows(), beforeStart) << "nothing is asked for once the level has started";
        EXPECT_FALSE(timer->IsCounting());
    }
}

TEST_F(MainScreenInterstitials, AnOutcomeArrivingAfterTheStartDoesNotStartTheWaitAgain)
{
    LoadLevel("ShowAfter7sec", "NoInterAfterControlPoint", kRoute);
    // With a manual answer the network reports nothing by itself, so the show stays open until the
    // test sends its events.
    ads->Script(platform::ScriptedAdMediation::Call::ShowInterstitial, platform::ScriptedAdMediation::Answer(platform::ScriptedAdMediation::Call::ShowInterstitial, platform::ScriptedAnswer::Manual));
    RunSeconds(7.1);
    ASSERT_EQ(Shows(), 1);
    hub->OnStartGame.Raise();
    ads->Send({platform::AdEvent::Kind::InterstitialOpened});
    ads->Send({platform::AdEvent::Kind::InterstitialClosed});
    // Long enough for four more waits of 7 s, had the late outcome started one.
    RunSeconds(30);
    EXPECT_EQ(Shows(), 1);
    EXPECT_FALSE(engine::FindObjectOfType<MainScreenInterstitialsController>()->IsWaiting());
}

TEST_F(MainScreenInterstitials, AnUpgradeBoughtOrTheShopOpenedAndClosedRestartsTheFullWait)
{
    LoadLevel("ShowAfter10sec", "NoInterAfterControlPoint", kRoute);
    // With a delay of 10 s the countdown began at 7 s, so the upgrade must cancel a countdown
    // already on screen and not just a wait.
    RunSeconds(8);
    hub->OnUpgradeButtonClicked.Raise();
    EXPECT_NEAR(SecondsUntilNextShow(15), 10.0, 0.1);

    RunSeconds(8);
    hub->OnNeedDisableCrossPromo.Raise(); // the shop opens
    // Three full delays, so a wait that merely went on would show.
    RunSeconds(30);
    EXPECT_EQ(Shows(), 1) << "nothing while the shop covers the screen";
    hub->OnNeedEnableCrossPromo.Raise();
    EXPECT_NEAR(SecondsUntilNextShow(15), 10.0, 0.1);
}

TEST_F(MainScreenInterstitials, AServerValueThisBuildDoesNotKnowPlaysTheControlVariant)
{
    for (int unknown : {4, -1, 1000}) {
        // Set before the load, so the value is there when the SDK initializes. The default variant
        // is ShowAfter7sec, so falling back to it would give five shows in 40 s; none proves that
        // the control variant is played.
        publisher->values.Set("MainScreenInterstitial", unknown);
        LoadLevel("ShowAfter7sec", "NoInterAfterControlPoint", kRoute);
        const int atLoad = Shows();
        RunSeconds(40);
        EXPECT_EQ(Shows(), atLoad) << "value " << unknown << ": no interstitials back to back";
    }
}

TEST_F(MainScreenInterstitials, WhileNoInterstitialCanShowTheWaitHoldsAndTheCountdownComesOnlyOnceOneCan)
{
    LoadLevel("ShowAfter7sec", "NoInterAfterControlPoint", kRoute);
    ads->SetInterstitialReady(false);
    // Well past the 7 s delay, so the wait is spent and only the missing interstitial holds the
    // countdown back.
    RunSeconds(20);
    EXPECT_EQ(Shows(), 0);
    EXPECT_FALSE(timer->IsCounting());
    ads->SetInterstitialReady(true);
    Frames(1);
    EXPECT_TRUE(timer->IsCounting());
    // Only the countdown is left to run; the 7 s do not start over.
    EXPECT_NEAR(SecondsUntilNextShow(10), kCountdownSeconds, 0.1);
}

} // namespace
} // namespace game::testing
