// Checks the picture that the script test "render.bonus_banner_screenshot"
// (BonusBannerScreenshot.sh) took on the second level's main screen with the polymorph event on:
// the bonus banner stands on screen with the arena's picture on its button. The script names the
// picture in SPELLHANDS_BONUS_SCREENSHOT; these cases are left out of the ordinary test list.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// The banner is flat UI, told by its own colours (LevelUI.json and the snowman recipe under
// content/ui/icons/figures), within a little for the blending of edges.
bool Near(engine::Color c, float r, float g, float b) { return std::fabs(c.r - r) < 0.04f && std::fabs(c.g - g) < 0.04f && std::fabs(c.b - b) < 0.04f; }
bool IsBannerButton(engine::Color c) { return Near(c, 0.55f, 0.25f, 0.75f); }
bool IsNewGunRibbon(engine::Color c) { return Near(c, 0.9f, 0.2f, 0.3f); }
bool IsSnow(engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

class BonusBannerScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_BONUS_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.bonus_banner_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(BonusBannerScreenshotTest, TheMainScreenShowsTheBonusBannerWithTheArenasPicture)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int button = picture_.Count(IsBannerButton);
    const int ribbon = picture_.Count(IsNewGunRibbon);
    const int snow = picture_.Count(IsSnow);
    std::printf("pixels: banner button %d, new gun ribbon %d, white %d\n", button, ribbon, snow);
    EXPECT_GT(button, 2500) << "the banner's button";
    EXPECT_GT(ribbon, 600) << "the new gun ribbon under it";
    EXPECT_GT(snow, 400) << "the snowman on the button";
}

} // namespace
} // namespace render
