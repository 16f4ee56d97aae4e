// Checks the picture `spellhands --autoplay 1 --screenshot` took half a second into the bot's
// first attack of the first level. The picture comes from the script test
// "render.fight_screenshot" (FightScreenshot.sh), which names it in SPELLHANDS_FIGHT_SCREENSHOT;
// these cases are left out of the ordinary test list.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Near;
using testing::Picture;

// The colours of the first gun's stream, the standard hands and the enemies' skin, as their
// materials give them; the toon shading keeps a lit band close to the material colour.
const engine::Color kFireStream{1.0f, 0.35f, 0.1f, 1.0f};
const engine::Color kStandardHands{0.93f, 0.76f, 0.62f, 1.0f};
const engine::Color kEnemySkin{0.55f, 0.78f, 0.45f, 1.0f};

class FightScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_FIGHT_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.fight_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    [[nodiscard]] int PixelsNear(engine::Color colour, float tolerance) const
    {
        int count = 0;
        for (int y = 0; y < picture_.height; ++y)
            for (int x = 0; x < picture_.width; ++x)
                count += Near(picture_.At(x, y), colour, tolerance) ? 1 : 0;
        return count;
    }

    Picture picture_;
};

TEST_F(FightScreenshotTest, TheFirstFightShowsTheStreamTheHandsAndTheEnemies)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int stream = PixelsNear(kFireStream, 0.12f);
    const int hands = PixelsNear(kStandardHands, 0.1f);
    const int enemies = PixelsNear(kEnemySkin, 0.1f);
    std::printf("pixels: stream %d, hands %d, enemies %d\n", stream, hands, enemies);
    EXPECT_GT(stream, 3000) << "the fire stream";
    EXPECT_GT(hands, 1000) << "the hands";
    EXPECT_GT(enemies, 60) << "the enemies' heads and hands";
}

} // namespace
} // namespace render
