/*
 * Runs a follower over three routes, the middle one broken, and compares its position with a cubic
 * Bezier worked out by hand. The fixture loads the scene and finds the follower. The tests then
 * step frames and read the route index and the curve parameter, first through a full cycle and
 * then across a disable and enable.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/player/BezierFollower.h"

namespace game::testing {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Curve", "id": "curve", "children": [
    {"name": "P0", "position": [0, 0, 5]}, {"name": "P1", "position": [0, 3, 5]},
    {"name": "P2", "position": [3, 3, 5]}, {"name": "P3", "position": [3, 0, 5]}]},
  {"name": "Back", "id": "back", "children": [
    {"name": "P0", "position": [3, 0, 0]}, {"name": "P1", "position": [2, 0, 0]},
    {"name": "P2", "position": [1, 0, 0]}, {"name": "P3", "position": [0, 0, 0]}]},
  {"name": "Broken", "id": "broken", "children": [{"name": "P0"}]},
  {"name": "Bird", "components": [{"type": "BezierFollower", "routes": [{"ref": "curve"}, {"ref": "broken"}, {"ref": "back"}]}]}
]})";

class Bezier : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Sky", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Sky"));
        follower = engine::FindObjectOfType<BezierFollower>();
    }
    BezierFollower* follower = nullptr;
};

TEST_F(Bezier, TheFollowerTravelsEachRouteInASecondInThePlaneAndSkipsBrokenOnes)
{
    // At 60 frames a second this is half of a one-second route, hence a parameter near 0.5.
    Frames(30);
    const float t = follower->tParam();
    EXPECT_NEAR(t, 0.5f, 0.05f);
    const float u = 1.0f - t;
    // The term of the first control point is left out because its x and y are zero. At t = 0.5 the
    // sum is (1.5, 2.25).
    const glm::vec2 expected = 3 * u * u * t * glm::vec2(0, 3) + 3 * u * t * t * glm::vec2(3, 3) + t * t * t * glm::vec2(3, 0);
    const glm::vec3 at = follower->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_EQ(at.z, 0.0f) << "the curve's z plays no part";

    std::vector<int> routes{follower->routeToGo()};
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        // Only changes are recorded, so the broken route 1 must stay visible in the index for at
        // least one frame to appear in the list.
        if (follower->routeToGo() != routes.back())
            routes.push_back(follower->routeToGo());
    }
    EXPECT_EQ(routes, (std::vector<int>{0, 1, 2, 0})) << "a route without four points is passed over";
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "route 1 is missing or has fewer than four control points"));
}

TEST_F(Bezier, DisablingStopsTheRouteAndEnablingStartsItAfresh)
{
    Frames(20);
    follower->SetEnabled(false);
    const glm::vec3 stopped = follower->transform().position();
    Frames(10);
    EXPECT_EQ(follower->transform().position(), stopped);
    follower->SetEnabled(true);
    EXPECT_EQ(follower->routeToGo(), 0);
    EXPECT_EQ(follower->tParam(), 0.0f);
    Frames(2);
    // About a third of the route was covered before the stop, so x was near 0.78. Two frames into
    // a fresh run it is close to 0.
    EXPECT_LT(follower->transform().position().x, stopped.x) << "from the start of the first route, once";
}

} // namespace
} // namespace game::testing
