// Checks the picture `spellhands --scene ChestsShowcase --screenshot` took: the rewarded chests
// window as the level UI builds it, with three chests opened (money, a gun, a skin), six closed
// and the offer of more keys. The picture comes from the script test "render.chests_screenshot"
// (Screenshot.sh), which names it in SPELLHANDS_CHESTS_SCREENSHOT; these cases are left out of
// the ordinary test list.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// Flat UI colours of the window (LevelUI.json and the chest pictures), within a little for edges.
bool Near(engine::Color c, float r, float g, float b) { return std::fabs(c.r - r) < 0.05f && std::fabs(c.g - g) < 0.05f && std::fabs(c.b - b) < 0.05f; }
bool IsChestTile(engine::Color c) { return Near(c, 0.22f, 0.27f, 0.45f); }
bool IsChestWood(engine::Color c) { return Near(c, 0.55f, 0.32f, 0.12f); }
bool IsGetKeysButton(engine::Color c) { return Near(c, 0.2f, 0.7f, 0.3f); }

class ChestsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_CHESTS_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.chests_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(ChestsScreenshotTest, TheChestsWindowShowsNineChestTilesTheirChestsAndTheKeysOffer)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int tiles = picture_.Count(IsChestTile);
    const int wood = picture_.Count(IsChestWood);
    const int button = picture_.Count(IsGetKeysButton);
    std::printf("pixels: chest tiles %d, chest wood %d, get keys button %d\n", tiles, wood, button);
    EXPECT_GT(tiles, 9 * 1500) << "nine tiles around their chests";
    EXPECT_GT(wood, 9 * 800) << "a chest on every tile";
    EXPECT_GT(button, 10000) << "the button of the keys offer";
}

} // namespace
} // namespace render
