// Checks the pictures that the script test "render.inspector_screenshot" (InspectorScreenshot.sh)
// took of one scene at one frame, without and with the inspector; they are named in
// SPELLHANDS_PLAIN_SCREENSHOT and SPELLHANDS_INSPECTOR_SCREENSHOT, and these cases are left out of
// the ordinary test list.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

// Where the inspector opens (window pixels from the top-left), a little inside its edges.
constexpr int kLeft = 12;
constexpr int kTop = 12;
constexpr int kRight = 500;
constexpr int kBottom = 760;

bool Differs(engine::Color a, engine::Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05f; }
// ImGui's dark window background, nearly opaque over whatever the scene shows.
bool WindowBackground(engine::Color c) { return c.r < 0.12f && c.g < 0.12f && c.b < 0.12f; }
// Its framed widgets (input lines, check boxes): a muted blue.
bool FramedWidget(engine::Color c) { return c.b > c.r + 0.08f && c.b > 0.2f && c.b < 0.6f; }
// Its text: near white.
bool TextInk(engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

class InspectorScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* plain = std::getenv("SPELLHANDS_PLAIN_SCREENSHOT");
        const char* inspector = std::getenv("SPELLHANDS_INSPECTOR_SCREENSHOT");
        if (plain == nullptr || inspector == nullptr)
            GTEST_SKIP() << "run by the script test render.inspector_screenshot, which takes the pictures";
        ASSERT_TRUE(plain_.Load(plain)) << plain;
        ASSERT_TRUE(inspector_.Load(inspector)) << inspector;
        ASSERT_EQ(plain_.width, inspector_.width);
        ASSERT_EQ(plain_.height, inspector_.height);
    }
    // Rows counted from the top, as the inspector's place is given.
    [[nodiscard]] engine::Color At(const Picture& picture, int x, int yFromTop) const { return picture.At(x, picture.height - 1 - yFromTop); }

    Picture plain_;
    Picture inspector_;
};

TEST_F(InspectorScreenshotTest, TheInspectorCoversItsWindowWithTreeTextAndFieldsAndLeavesTheRestOfTheGameAlone)
{
    int inside = 0;
    int background = 0;
    int widgets = 0;
    int ink = 0;
    for (int y = kTop; y < kBottom && y < inspector_.height; y += 2)
        for (int x = kLeft; x < kRight && x < inspector_.width; x += 2) {
            const engine::Color c = At(inspector_, x, y);
            ++inside;
            background += WindowBackground(c) ? 1 : 0;
            widgets += FramedWidget(c) ? 1 : 0;
            ink += TextInk(c) ? 1 : 0;
        }
    EXPECT_GT(background, inside / 3) << "the window's background";
    EXPECT_GT(widgets, 200) << "check boxes of the scene tree and the selected object's input lines";
    EXPECT_GT(ink, 300) << "the names of the scene tree";

    int outside = 0;
    int changed = 0;
    for (int y = 0; y < inspector_.height; y += 3)
        for (int x = kRight + 20; x < inspector_.width; x += 3) {
            ++outside;
            changed += Differs(At(inspector_, x, y), At(plain_, x, y)) ? 1 : 0;
        }
    ASSERT_GT(outside, 0);
    EXPECT_LT(changed, outside / 50) << "the game beside the inspector is drawn as without it";
}

} // namespace
} // namespace render
