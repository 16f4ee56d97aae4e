/*
 * Checks which passed route points lead to an interstitial during a level. Each test loads a
 * variant, starts the level and then raises the point-passed event by hand, so no fight is played;
 * a pass that qualifies starts the countdown, and the show comes when that ends. The main screen
 * runs its control variant, so the counted shows come from the mid-level controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/InterstitialFixture.h"
#include "game/ads/MidLevelInterstitialsController.h"

namespace game::testing {
namespace {

// Fighting points A, B, C and D, with a point without enemies between B and C.
const std::vector<RoutePoint> kRoute{
    {{0, 0, 8}, MoveTypeToNextPoint::Move, {{0, 0, 4}}},
    {{0, 0, 16}, MoveTypeToNextPoint::Move, {{0, 0, 4}}},
    {{0, 0, 24}, MoveTypeToNextPoint::Move, {}},
    {{0, 0, 32}, MoveTypeToNextPoint::Move, {{0, 0, 4}}},
    {{0, 0, 40}, MoveTypeToNextPoint::Move, {{0, 0, 4}}},
};

class MidLevelInterstitials : public InterstitialScene {
protected:
    // Can be called again within a test; controller then points into the newly loaded level, and
    // show counts need a new baseline.
    void LoadAndStart(const std::string& variant, int shownLevel = 5)
    {
        LoadLevel("Control", variant, kRoute, shownLevel);
        Frames(1); // the controller looks at the route a frame after its start
        controller = engine::FindObjectOfType<MidLevelInterstitialsController>();
        ASSERT_NE(controller, nullptr);
        hub->OnStartGame.Raise();
    }
    // Raises the event with the loaded scene's own point, which is why LastControlPoint can be
    // compared by address.
    void Pass(std::size_t point) { hub->OnPointPassed.Raise(PointAt(point)); }

    MidLevelInterstitialsController* controller = nullptr;
};

struct PassCase {
    const char* name;
    const char* variant;
    int shownLevel;
    // Running totals since the start of the level, not shows per point.
    std::vector<int> showsAfterEachPass; // A, B, the empty point, C, D
};

// With every second point, B is the second fighting point and shows. C then counts as one and D as
// two, but D is the last point, so the total stays at 1.
TEST_F(MidLevelInterstitials, AnInterstitialFollowsTheFightingPointsTheVariantNamesButNeverTheLast)
{
    const std::vector<PassCase> cases{
        {"every point", "InterAfterEveryControlPoint", 5, {1, 2, 2, 3, 3}},
        {"every second point", "InterAfterEverySecondControlPoint", 5, {0, 1, 1, 1, 1}},
        {"none", "NoInterAfterControlPoint", 5, {0, 0, 0, 0, 0}},
        {"every point on the first shown level", "InterAfterEveryControlPoint", 1, {0, 0, 0, 0, 0}},
    };
    for (const PassCase& c : cases) {
        LoadAndStart(c.variant, c.shownLevel);
        const int atStart = Shows();
        std::vector<int> shows;
        for (std::size_t point = 0; point < kRoute.size(); ++point) {
            Pass(point);
            // Half a second more than the countdown, 210 frames, so each show has happened before
            // the next point is passed.
            Frames(static_cast<int>((kCountdownSeconds + 0.5f) * kFramesPerSecond));
            shows.push_back(Shows() - atStart);
        }
        EXPECT_EQ(shows, c.showsAfterEachPass) << c.name;
        EXPECT_EQ(controller->LastControlPoint(), &PointAt(4)) << c.name;
    }
}

TEST_F(MidLevelInterstitials, AServerValueThisBuildDoesNotKnowAsksForNothing)
{
    // The default variant asks after every point, so no shows at all means the unknown value is
    // not replaced by the default.
    publisher->values.Set("MidLevelInterstitials", 3);
    LoadAndStart("InterAfterEveryControlPoint");
    const int atStart = Shows();
    for (std::size_t point = 0; point < kRoute.size(); ++point) {
        Pass(point);
        Frames(static_cast<int>((kCountdownSeconds + 0.5f) * kFramesPerSecond));
    }
    EXPECT_EQ(Shows(), atStart);
}

TEST_F(MidLevelInterstitials, EverySecondPointCountsOnlyFightingPointsAndStandsAtTwoAfterTheLast)
{
    LoadAndStart("InterAfterEverySecondControlPoint");
    // A counts 1, B makes 2 and resets to 0, the empty point leaves 0, C counts 1. D makes 2 and
    // stays there, since no ask follows the last point to reset it.
    const std::vector<int> counts{1, 0, 0, 1, 2};
    for (std::size_t point = 0; point < kRoute.size(); ++point) {
        Pass(point);
        // No frame runs in between, so the count has to change while the event is being raised.
        EXPECT_EQ(controller->PassedPointsCount(), counts[point]) << "after point " << point;
    }
}

TEST_F(MidLevelInterstitials, TheAskWaitsForTheCountdownAndPointsPassedDuringItAddNoSecondAsk)
{
    LoadAndStart("InterAfterEveryControlPoint");
    const int atStart = Shows();
    Pass(0);
    EXPECT_TRUE(timer->IsCounting());
    // Stops at frame 175 of 180, with the countdown still running.
    Frames(static_cast<int>(kCountdownSeconds * kFramesPerSecond) - 5);
    EXPECT_EQ(Shows(), atStart) << "not before the countdown is over";
    // B also qualifies under this variant, but it falls inside the countdown that A started.
    Pass(1);
    Frames(30);
    EXPECT_EQ(Shows(), atStart + 1);
    // Longer than another whole countdown, so a second ask that had been queued would show up
    // here.
    Frames(5 * kFramesPerSecond);
    EXPECT_EQ(Shows(), atStart + 1);
}

TEST_F(MidLevelInterstitials, ALevelThatEndsDuringTheCountdownLeavesTheInterstitialToTheLevelEnd)
{
    LoadAndStart("InterAfterEveryControlPoint");
    const int atStart = Shows();
    Pass(0);
    hub->CallOnWinLevel();
    // Outlasts the 3 s countdown, so an ask that survived the win would be counted.
    Frames(5 * kFramesPerSecond);
    EXPECT_EQ(Shows(), atStart);
}

} // namespace
} // namespace game::testing
