// Checks the picture `spellhands --scene MetaGame --screenshot` took of a first visit to the city:
// the ground, the one free cell with its build sign, and the city's buttons. The picture comes
// from the script test "render.city_screenshot" (Screenshot.sh), which names it in
// SPELLHANDS_CITY_SCREENSHOT; these cases are left out of the ordinary test list.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// The buttons are flat UI in their own colours (scenes/MetaGame.json); the ground and the cell
// are lit, so they are told by which channel leads.
bool Near(engine::Color c, float r, float g, float b) { return std::fabs(c.r - r) < 0.05f && std::fabs(c.g - g) < 0.05f && std::fabs(c.b - b) < 0.05f; }
bool IsFightButton(engine::Color c) { return Near(c, 0.9f, 0.3f, 0.25f); }
bool IsBackButton(engine::Color c) { return Near(c, 0.45f, 0.52f, 0.65f); }
bool IsGreenGround(engine::Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.15f; }
bool IsPale(engine::Color c) { return c.r > 0.75f && c.g > 0.7f && c.b > 0.5f && c.r >= c.g; }

class CityScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_CITY_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.city_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(CityScreenshotTest, AFirstVisitShowsTheGroundOneFreeCellAndTheCityButtons)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int ground = picture_.Count(IsGreenGround);
    const int cell = picture_.Count(IsPale);
    const int fight = picture_.Count(IsFightButton);
    const int back = picture_.Count(IsBackButton);
    std::printf("pixels: ground %d, cell %d, fight %d, back %d\n", ground, cell, fight, back);
    EXPECT_GT(ground, 250000) << "the city's ground fills the view";
    EXPECT_GT(cell, 10000) << "the free cell";
    EXPECT_GT(fight, 8000) << "the fight button";
    EXPECT_GT(back, 5000) << "the back button";
}

} // namespace
} // namespace render
