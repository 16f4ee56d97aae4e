// Checks the picture `spellhands --scene RobotShowcase --screenshot` took while the risen robot
// charges its four turrets. The picture comes from the script test "render.robot_screenshot"
// (Screenshot.sh), which names it in SPELLHANDS_ROBOT_SCREENSHOT; these cases are left out of
// the ordinary test list.
#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// The robot's steel grey and the turrets' blue, told by colour families in the upper half of the
// picture, where the robot stands against the sky (the hands and the gun are below).
bool IsRobotSteel(engine::Color c)
{
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high - low < 0.1f && low > 0.3f && high < 0.7f;
}
bool IsTurret(engine::Color c) { return c.b > 0.7f && c.r < 0.6f && c.b - c.r > 0.3f; }

int CountInUpperHalf(const Picture& picture, bool (*family)(engine::Color)) { return picture.Count(family) - picture.Count(family, 0.5f); }

class RobotScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_ROBOT_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.robot_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(RobotScreenshotTest, TheRisenRobotStandsInViewWithItsTurretsOnItsChest)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int steel = CountInUpperHalf(picture_, IsRobotSteel);
    const int turrets = CountInUpperHalf(picture_, IsTurret);
    std::printf("pixels: robot %d, turrets %d\n", steel, turrets);
    EXPECT_GT(steel, 20000) << "the robot has risen out of the ground";
    EXPECT_GT(turrets, 800) << "all four turrets are mounted: one alone covers about 300";
}

} // namespace
} // namespace render
