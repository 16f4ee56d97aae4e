// Checks the picture `spellhands --autoplay 1 --screenshot` took half a second into the bot's
// first attack of the first level. The picture comes from the script test
// "render.fight_screenshot" (Screenshot.sh), which names it in SPELLHANDS_FIGHT_SCREENSHOT;
// these cases are left out of the ordinary test list.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// The shading bands of a material spread its colour, and each level lights it its own way, so
// the parts of the fight are told by colour families rather than exact colours: the first gun's
// orange stream, the enemies' deep blue trousers, the hands' cream palms low on the screen.
bool IsFireStream(engine::Color c) { return c.r > 0.85f && c.g > 0.3f && c.g < 0.6f && c.b < 0.25f; }
bool IsEnemyTrousers(engine::Color c) { return c.b > 0.55f && c.r < 0.3f && c.g < 0.35f; }
bool IsPalm(engine::Color c) { return c.r > 0.85f && c.g > 0.8f && c.b > 0.5f && c.b < 0.95f && c.b < c.g - 0.05f; }

class FightScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_FIGHT_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.fight_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(FightScreenshotTest, TheFirstFightShowsTheStreamTheHandsAndTheEnemies)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int stream = picture_.Count(IsFireStream);
    const int enemies = picture_.Count(IsEnemyTrousers);
    const int hands = picture_.Count(IsPalm, 0.4f);
    std::printf("pixels: stream %d, enemies %d, hands %d\n", stream, enemies, hands);
    EXPECT_GT(stream, 3000) << "the fire stream";
    EXPECT_GT(enemies, 300) << "the enemies";
    EXPECT_GT(hands, 1000) << "the hands";
}

} // namespace
} // namespace render
