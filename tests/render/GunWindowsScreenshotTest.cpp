// Checks the two pictures of the first level that "render.gun_windows_screenshot"
// (GunWindowsScreenshot.sh) takes: while the bot fights, the gun slider at the bottom of the
// screen, and with `--screenshot-at-gun-progress` the gun progress window after the win. The
// script names them in SPELLHANDS_SLIDER_SCREENSHOT and SPELLHANDS_GUN_PROGRESS_SCREENSHOT; these
// cases are left out of the ordinary test list.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// Pixels of the picture 540 x 960, in screen pixels from the bottom left; the level UI is laid
// out for 1080 x 1920, so its units are halved.
struct Box {
    int left, bottom, right, top;
};

int CountIn(const Picture& picture, const Box& box, bool (*family)(engine::Color))
{
    int count = 0;
    for (int y = box.bottom; y < box.top; ++y)
        for (int x = box.left; x < box.right; ++x)
            count += family(picture.At(x, y)) ? 1 : 0;
    return count;
}

bool Near(engine::Color c, float r, float g, float b) { return std::fabs(c.r - r) < 0.05f && std::fabs(c.g - g) < 0.05f && std::fabs(c.b - b) < 0.05f; }
// The first gun's button icon: a flame on a red-brown plate, white while selected.
bool IsFireButton(engine::Color c) { return c.r > 0.6f && c.g > 0.2f && c.g < 0.55f && c.b < 0.3f; }
// A locked gun's button: its grey icon under the lock's dark veil.
bool IsLockedButton(engine::Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; }
bool IsNextButton(engine::Color c) { return Near(c, 0.2f, 0.7f, 0.3f); }
bool IsTitle(engine::Color c) { return Near(c, 1.0f, 0.9f, 0.3f); }
// An icon without its picture: a plain white square.
bool IsWhite(engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }
// The lightning gun's icon, the next gun after the first level: a golden disc with a yellow bolt.
bool IsLightningIcon(engine::Color c) { return c.r > 0.6f && c.g > 0.55f && c.b < 0.45f; }

// The slider's strip: 220 units high, 200 above the bottom; buttons 170 units wide and 200 apart,
// the selected one in the middle.
constexpr Box kSelectedButton{228, 112, 312, 198};
constexpr Box kFirstLockedButton{328, 112, 412, 198};
// The gun progress window's next button and its title.
constexpr Box kNextButton{110, 75, 430, 165};
constexpr Box kTitle{20, 720, 520, 800};
// The next gun's icon, 320 units square above the bar.
constexpr Box kNextGunIcon{190, 530, 350, 690};

class GunWindowsScreenshotTest : public ::testing::Test {
protected:
    static void Load(Picture& picture, const char* variable)
    {
        const char* file = std::getenv(variable);
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.gun_windows_screenshot, which takes the pictures";
        ASSERT_TRUE(picture.Load(file)) << file << ": " << stbi_failure_reason();
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
    }
};

TEST_F(GunWindowsScreenshotTest, TheFightShowsTheSliderWithTheFirstGunSelectedAndTheNextLocked)
{
    Picture picture;
    Load(picture, "SPELLHANDS_SLIDER_SCREENSHOT");
    if (IsSkipped())
        return;
    const int selected = CountIn(picture, kSelectedButton, IsFireButton);
    const int locked = CountIn(picture, kFirstLockedButton, IsLockedButton);
    std::printf("pixels: selected button %d, locked button %d\n", selected, locked);
    EXPECT_GT(selected, 2000) << "the first gun's button in the middle of the slider";
    EXPECT_GT(locked, 1500) << "the next gun's locked button beside it";
}

TEST_F(GunWindowsScreenshotTest, AfterTheWinTheGunProgressWindowShowsItsTitleAndNextButtonWithoutTheSlider)
{
    Picture picture;
    Load(picture, "SPELLHANDS_GUN_PROGRESS_SCREENSHOT");
    if (IsSkipped())
        return;
    const int next = CountIn(picture, kNextButton, IsNextButton);
    const int title = CountIn(picture, kTitle, IsTitle);
    const int slider = CountIn(picture, kSelectedButton, IsFireButton);
    const int white = CountIn(picture, kNextGunIcon, IsWhite);
    const int icon = CountIn(picture, kNextGunIcon, IsLightningIcon);
    std::printf("pixels: next button %d, title %d, slider button %d, icon %d, white %d\n", next, title, slider, icon, white);
    EXPECT_GT(next, 15000) << "the next button";
    EXPECT_GT(icon, 8000) << "the next gun's picture";
    EXPECT_LT(white, 1000) << "a plain white square where the next gun's picture belongs";
    EXPECT_GT(title, 800) << "the window's title";
    EXPECT_LT(slider, 200) << "the slider hides when the level is won";
}

} // namespace
} // namespace render
