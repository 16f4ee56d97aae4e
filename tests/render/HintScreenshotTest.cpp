// Checks the picture `spellhands --autoplay 1 --screenshot --screenshot-at-hint` took just after
// the tap hint of the first level appeared: the hint's hand over the level and the bars of the
// level screen above it. The picture comes from the script test "render.hint_screenshot"
// (Screenshot.sh), which names it in SPELLHANDS_HINT_SCREENSHOT; these cases are left out of the
// ordinary test list.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// Colour families, loose enough for the shading and the sprites' edges: the hint hand's white,
// the road blocks' navy, the gold of the level number and of the enemy bar's star.
bool IsHintHand(engine::Color c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; }
bool IsRoadBlock(engine::Color c) { return c.r < 0.3f && c.g > 0.2f && c.g < 0.42f && c.b > 0.42f && c.b < 0.7f; }
bool IsGold(engine::Color c) { return c.r > 0.9f && c.g > 0.72f && c.b < 0.45f; }

// Pixels of a family inside a part of the picture given in shares from the bottom left.
int CountIn(const Picture& picture, bool (*family)(engine::Color), float left, float right, float bottom, float top)
{
    int count = 0;
    for (int y = static_cast<int>(bottom * picture.height); y < static_cast<int>(top * picture.height); ++y)
        for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x)
            count += family(picture.At(x, y)) ? 1 : 0;
    return count;
}

class HintScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_HINT_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.hint_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(HintScreenshotTest, TheFirstLevelShowsTheTapHintUnderTheRoadTheLevelNumberAndTheEnemyBar)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    // The hand points into the middle of the screen, well above the player's own hands.
    const int hand = CountIn(picture_, IsHintHand, 0.0f, 1.0f, 0.3f, 0.8f);
    // The top band: the road on the left, the number and the bar's star under it.
    const int road = CountIn(picture_, IsRoadBlock, 0.0f, 0.55f, 0.88f, 0.97f);
    const int gold = CountIn(picture_, IsGold, 0.0f, 0.45f, 0.78f, 0.9f);
    std::printf("pixels: hint hand %d, road blocks %d, level number and star %d\n", hand, road, gold);
    EXPECT_GT(hand, 1000) << "the tap hint's hand";
    EXPECT_GT(road, 4000) << "the level road's blocks";
    EXPECT_GT(gold, 300) << "the level number and the enemy bar's star";
}

} // namespace
} // namespace render
