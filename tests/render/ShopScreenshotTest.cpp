// Checks the picture `spellhands --autoplay 2 --screenshot --screenshot-in-shop` took while the
// bot looked at the shop's guns on shown level 2: the open shop with its tab headers, its item
// cells (two owned guns, seven locked), the gun pictures and the hands preview. The picture comes from the script test "render.shop_screenshot"
// (Screenshot.sh), which names it in SPELLHANDS_SHOP_SCREENSHOT; these cases are left out of the
// ordinary test list.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// The shop is flat UI, so its parts are told by their own colours (LevelUI.json and the gun
// recipes under content/ui/icons/guns), within a little for the blending of edges.
bool Near(engine::Color c, float r, float g, float b) { return std::fabs(c.r - r) < 0.04f && std::fabs(c.g - g) < 0.04f && std::fabs(c.b - b) < 0.04f; }
bool IsPage(engine::Color c) { return Near(c, 0.16f, 0.2f, 0.38f); }
bool IsItemCell(engine::Color c) { return Near(c, 0.24f, 0.3f, 0.52f); }
// A locked item: the cell under the lock's 60 % black.
bool IsLockedCell(engine::Color c) { return Near(c, 0.096f, 0.12f, 0.208f); }
bool IsTabHeader(engine::Color c) { return Near(c, 0.45f, 0.52f, 0.65f); }
bool IsFireFlame(engine::Color c) { return Near(c, 0.95f, 0.35f, 0.1f); }
bool IsLightningBolt(engine::Color c) { return Near(c, 1.0f, 0.92f, 0.35f); }
// The hands preview's own backdrop: the background of the shop camera in PlayerRig.json.
bool IsPreviewBackdrop(engine::Color c) { return Near(c, 0.62f, 0.5f, 0.78f); }

class ShopScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* file = std::getenv("SPELLHANDS_SHOP_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.shop_screenshot, which takes the picture";
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
    }

    Picture picture_;
};

TEST_F(ShopScreenshotTest, TheOpenShopShowsItsPageTabHeadersItemCellsAndTheOwnedGunsPictures)
{
    ASSERT_EQ(picture_.width, 540);
    ASSERT_EQ(picture_.height, 960);
    const int page = picture_.Count(IsPage);
    const int cells = picture_.Count(IsItemCell);
    const int locked = picture_.Count(IsLockedCell);
    const int headers = picture_.Count(IsTabHeader);
    const int fire = picture_.Count(IsFireFlame);
    const int lightning = picture_.Count(IsLightningBolt);
    std::printf("pixels: page %d, item cells %d, locked cells %d, tab headers %d, fire %d, lightning %d\n", page, cells, locked, headers, fire,
                lightning);
    EXPECT_GT(page, 60000) << "the tab's page";
    EXPECT_GT(cells, 12000) << "the cells of the two owned guns";
    EXPECT_GT(locked, 40000) << "the seven locked guns";
    EXPECT_GT(headers, 5000) << "the tab headers";
    EXPECT_GT(fire, 300) << "the fire gun's flame";
    EXPECT_GT(lightning, 200) << "the lightning gun's bolt";
}

TEST_F(ShopScreenshotTest, TheHandsPreviewShowsTheHandsOnItsBackdropInsideItsBoxOnly)
{
    // The hands view of LevelUI.json in the card's top right corner, between the title and the
    // close button, in the picture's pixels from the bottom (the layout's 1080 x 1920 halved).
    const int left = 285, right = 455, bottom = 695, top = 760;
    int backdrop = 0;
    int figure = 0;
    int inside = 0;
    // Two pixels in from the edges, where the box's rounding and blending fall.
    for (int y = bottom + 2; y < top - 2; ++y)
        for (int x = left + 2; x < right - 2; ++x) {
            const bool isBackdrop = IsPreviewBackdrop(picture_.At(x, y));
            backdrop += isBackdrop ? 1 : 0;
            figure += isBackdrop ? 0 : 1;
            ++inside;
        }
    // A slipped viewport or scissor would spill the backdrop into the card round the box.
    int outside = 0;
    for (int y = bottom - 40; y < top + 30; ++y)
        for (int x = left - 40; x < right + 10; ++x) {
            const bool inBox = x >= left - 1 && x <= right && y >= bottom - 1 && y <= top;
            outside += !inBox && IsPreviewBackdrop(picture_.At(x, y)) ? 1 : 0;
        }
    std::printf("hands preview: %d pixels, backdrop %d, hands and gun %d, backdrop round the box %d\n", inside, backdrop, figure, outside);
    EXPECT_GT(backdrop, inside / 4) << "the preview clears its box to its own backdrop";
    EXPECT_GT(figure, inside / 20) << "the hands and the gun stand in front of the backdrop";
    EXPECT_LT(outside, 50) << "the preview stays inside its box";
}

} // namespace
} // namespace render
