// Checks the picture `spellhands --autoplay 1 --screenshot --screenshot-after-win` took a moment
// after the first level was won: the level finish window with its multiplier dial. The picture
// comes from the script test "render.finish_screenshot" (Screenshot.sh), which names it in
// SPELLHANDS_FINISH_SCREENSHOT; these cases are left out of the ordinary test list.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// The window is flat UI, so its parts are told by their own colours (LevelUI.json), within a
// little for the blending of edges.
bool Near(engine::Color c, float r, float g, float b) { return std::fabs(c.r - r) < 0.05f && std::fabs(c.g - g) < 0.05f && std::fabs(c.b - b) < 0.05f; }
bool IsCard(engine::Color c) { return Near(c, 0.16f, 0.2f, 0.38f); }
bool IsMultiplyButton(engine::Color c) { return Near(c, 0.55f, 0.3f, 0.85f); }
bool IsTimesFiveBand(engine::Color c) { return Near(c, 0.95f, 0.3f, 0.55f); }
bool IsTimesFourBand(engine::Color c) { return Near(c, 0.3f, 0.75f, 0.95f); }

class FinishScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_FINISH_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.finish_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(FinishScreenshotTest, AfterTheFirstWinTheFinishWindowShowsItsCardTheDialAndTheMultiplyButton)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int card = picture_.Count(IsCard);
    const int button = picture_.Count(IsMultiplyButton);
    const int five = picture_.Count(IsTimesFiveBand);
    const int four = picture_.Count(IsTimesFourBand);
    std::printf("pixels: card %d, multiply %d, x5 band %d, x4 bands %d\n", card, button, five, four);
    EXPECT_GT(card, 100000) << "the window's card";
    EXPECT_GT(button, 15000) << "the multiply button";
    EXPECT_GT(five, 2000) << "the x5 band of the dial";
    EXPECT_GT(four, 3000) << "the two x4 bands";
}

} // namespace
} // namespace render
