// Checks the picture that `spellhands --screenshot` took of the sample scene. The picture comes
// from the script test "render.sample_screenshot" (Screenshot.sh), which names it in
// SPELLHANDS_SAMPLE_SCREENSHOT; these cases are left out of the ordinary test list.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/Picture.h"
#include "support/EngineFixture.h"

namespace render {
namespace {

// The size the picture must have and the size the scene is laid out for; they have to agree,
// because the tests use screen rects directly as pixel positions.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

using testing::Near;
using testing::Picture;

// The sample scene laid out on a screen of the window's size, to know where its elements are.
class SampleScreenshotTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override
    {
        // Read before anything else, so that an ordinary run skips without setting up the engine
        // or loading the scene.
        const char* file = std::getenv("SPELLHANDS_SAMPLE_SCREENSHOT");
        if (file == nullptr)
            GTEST_SKIP() << "run by the script test render.sample_screenshot, which takes the picture";
        EngineFixture::SetUp();
        ASSERT_TRUE(picture_.Load(file)) << file << ": " << stbi_failure_reason();
        // Set before the scene loads and runs its frame, so that the rects the tests read are in
        // the picture's pixels.
        engine::Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Sample"));
        Frames(1);
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        // The screen size is shared by the whole process, so it goes back to the default for the
        // tests that follow.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // Gives the first component of type T whose object has this name. A missing one throws, which
    // fails the test with the name in the message, so callers can use the reference without a null
    // check. The scene keeps ownership.
    template <typename T>
    T& Named(const std::string& name)
    {
        for (T* component : engine::FindObjectsOfType<T>())
            if (component->gameObject().name() == name)
                return *component;
        throw std::runtime_error("the sample scene has no " + name);
    }

    Picture picture_;
};

TEST_F(SampleScreenshotTest, ThePictureHasTheWindowsSizeAndMoreThanOneColour)
{
    ASSERT_EQ(picture_.width, kWidth);
    ASSERT_EQ(picture_.height, kHeight);
    std::map<std::uint32_t, int> colours;
    // Every fourth pixel both ways is enough: 135 x 240 = 32400 samples.
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            const engine::Color c = picture_.At(x, y);
            // Packs the three channels into one key, red highest, so pure white becomes 0xFFFFFF.
            // A picture of a single colour would leave just one entry.
            colours[(static_cast<std::uint32_t>(c.r * 255) << 16) | (static_cast<std::uint32_t>(c.g * 255) << 8) | static_cast<std::uint32_t>(c.b * 255)]++;
        }
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(SampleScreenshotTest, TheFilledImageShowsItsColourUpToItsFillAmountOnly)
{
    const engine::Image& fill = Named<engine::Image>("Health Fill");
    ASSERT_EQ(fill.type(), engine::ImageType::Filled);
    const engine::Rect box = fill.rectTransform()->screenRect();
    const float amount = fill.fillAmount();
    // Both parts of the bar need some width, or one of the loops below would have nothing to look
    // at.
    ASSERT_GT(amount, 0.1f);
    ASSERT_LT(amount, 0.9f);
    const engine::Color colour = fill.drawColor();
    // The column where the fill ends, counted from the left edge. A bar from x = 100, 200 wide and
    // 0.6 full, would end at 220; with the inset, columns 103 to 216 count as filled and 223 to
    // 296 as empty.
    const int filledEnd = static_cast<int>(box.min.x + box.size.x * amount);
    const int inset = 3; // edges are blended
    int filledHits = 0;
    int filledTotal = 0;
    int emptyHits = 0;
    int emptyTotal = 0;
    for (int y = static_cast<int>(box.min.y) + inset; y < static_cast<int>(box.max().y) - inset; ++y) {
        for (int x = static_cast<int>(box.min.x) + inset; x < filledEnd - inset; ++x, ++filledTotal)
            filledHits += Near(picture_.At(x, y), colour, 0.03f) ? 1 : 0;
        // The tolerance is wider here than for the filled part, which makes this check stricter
        // too: even a colour roughly like the fill's counts as a hit, and none is allowed.
        for (int x = filledEnd + inset; x < static_cast<int>(box.max().x) - inset; ++x, ++emptyTotal)
            emptyHits += Near(picture_.At(x, y), colour, 0.1f) ? 1 : 0;
    }
    // Without these minimums an empty region would pass, since 0 hits equal 0 pixels.
    ASSERT_GT(filledTotal, 100);
    ASSERT_GT(emptyTotal, 100);
    EXPECT_EQ(filledHits, filledTotal) << "the filled part is the image's colour";
    EXPECT_EQ(emptyHits, 0) << "past the fill amount the image's colour does not show";
}

TEST_F(SampleScreenshotTest, TheTextsRegionHoldsItsLetters)
{
    const engine::Text& title = Named<engine::Text>("Title");
    const engine::Rect box = title.rectTransform()->screenRect();
    // The title is white and yellow on a blue sky: its letters are the only such pixels there.
    const engine::Color yellow{1.0f, 0.82f, 0.29f, 1.0f};
    // The two counts cannot share a pixel: yellow's blue channel may reach 0.37 at most, while
    // white needs at least 0.95. Blended letter edges mostly fall outside both tolerances, so the
    // counts rest on the solid parts of the letters.
    int white = 0;
    int yellowish = 0;
    for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max().y); ++y)
        for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max().x); ++x) {
            const engine::Color c = picture_.At(x, y);
            white += Near(c, engine::Color::white, 0.05f) ? 1 : 0;
            yellowish += Near(c, yellow, 0.08f) ? 1 : 0;
        }
    EXPECT_GT(white, 300) << "HANDS in the text's colour";
    EXPECT_GT(yellowish, 300) << "SPELL in its colour markup";
    // Away from the text, the same rows are sky.
    int skyWhite = 0;
    // Samples the 20 leftmost pixels at the title's middle height; white there would mean that the
    // count above could come from the background instead of the letters.
    for (int x = 0; x < 20; ++x)
        skyWhite += Near(picture_.At(x, static_cast<int>(box.center().y)), engine::Color::white, 0.05f) ? 1 : 0;
    EXPECT_EQ(skyWhite, 0);
}

} // namespace
} // namespace render
