/*
 * Checks the fill settings of an image, the rectangle or arc that results from them, and what
 * becomes of bad image data in a scene. Most tests change a single 400 x 100 bar step by step, so
 * settings carry over from one case to the next and the order of the setters matters. The last
 * test replaces the asset lookup with one of its own, which the fixture removes again afterwards.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiAssets.h"

namespace engine::testing {
namespace {

class ImageTest : public UiFixture {
protected:
    void TearDown() override
    {
        // The lookup is static and would otherwise answer for the sprites of later tests as well.
        UiAssets::SetLookup(nullptr);
        UiFixture::TearDown();
    }
    Image& MakeBar()
    {
        Image& bar = MakeImage("Bar", MakeCanvas("Canvas"), {0, 0}, {400, 100});
        bar.SetType(ImageType::Filled);
        return bar;
    }
};

TEST_F(ImageTest, FillAmountsAndOriginsStayInTheirRanges)
{
    Image& bar = MakeBar();
    struct AmountCase {
        float given, kept;
    };
    // Values outside 0 to 1 are brought to the nearer end rather than refused.
    for (const AmountCase c : {AmountCase{0.3f, 0.3f}, AmountCase{-0.5f, 0.0f}, AmountCase{1.5f, 1.0f}, AmountCase{1.0f, 1.0f}}) {
        bar.SetFillAmount(c.given);
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.kept) << c.given;
    }
    struct OriginCase {
        FillMethod method;
        int given, kept;
    };
    // The allowed origins depend on the method: 0 to 1 for horizontal and vertical, 0 to 3 for
    // radial. So 5 becomes 1, -1 becomes 0 and a radial 4 becomes 3.
    const OriginCase origins[] = {{FillMethod::Horizontal, 1, 1},  {FillMethod::Horizontal, 5, 1}, {FillMethod::Vertical, -1, 0},
                                  {FillMethod::Radial360, 3, 3},   {FillMethod::Radial360, 4, 3}};
    for (const OriginCase& c : origins) {
        // The method has to come first because the origin is limited by the method in force. Set
        // the other way round, the radial 3 would be cut to 1 under the vertical method before it.
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.given);
        EXPECT_EQ(bar.fillOrigin(), c.kept) << EnumName(c.method) << " " << c.given;
    }
    // The last case left the origin at 3, so changing the method alone has to bring it down to 1.
    bar.SetFillMethod(FillMethod::Horizontal);
    EXPECT_EQ(bar.fillOrigin(), 1) << "a radial origin past the new method's range is brought back";
}

TEST_F(ImageTest, ALinearFillShowsThePartThatGrowsFromItsOrigin)
{
    Image& bar = MakeBar();
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec2 min, size;
    };
    // A quarter of 400 is 100 wide. From origin 0 it starts at x = 0, and from origin 1 it ends at
    // the far edge, so it starts at 400 - 100 = 300. An amount of zero gives a width of zero but
    // keeps the full height.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0}, {100, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {300, 0}, {100, 100}},
        {FillMethod::Vertical, 0, 0.5f, {0, 0}, {400, 50}},
        {FillMethod::Vertical, 1, 0.5f, {0, 50}, {400, 50}},
        {FillMethod::Horizontal, 0, 0.0f, {0, 0}, {0, 100}},
    };
    for (const Case& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.amount);
        const Rect shown = bar.FilledRect();
        EXPECT_EQ(shown.min, c.min) << EnumName(c.method) << " origin " << c.origin;
        EXPECT_EQ(shown.size, c.size) << EnumName(c.method) << " origin " << c.origin;
    }
    // The amount is still zero from the last case, yet a simple image shows its whole rectangle.
    bar.SetType(ImageType::Simple);
    EXPECT_EQ(bar.FilledRect().size, glm::vec2(400, 100)) << "only filled images are cut";
}

TEST_F(ImageTest, ARadialFillSweepsFromItsOriginInItsDirection)
{
    Image& dial = MakeBar();
    dial.SetFillMethod(FillMethod::Radial360);
    dial.SetFillAmount(0.5f);
    struct Case {
        int origin;
        bool clockwise;
        float start, sweep;
    };
    // The start angle is -90 plus 90 for each step of the origin, so origin 3 starts at 180. The
    // sweep is 360 * 0.5 = 180 degrees, negative when it runs clockwise.
    for (const Case& c : {Case{0, true, -90, -180}, Case{1, false, 0, 180}, Case{2, true, 90, -180}, Case{3, false, 180, 180}}) {
        dial.SetFillOrigin(c.origin);
        dial.SetFillClockwise(c.clockwise);
        EXPECT_FLOAT_EQ(dial.FilledArc().startDegrees, c.start) << c.origin;
        EXPECT_FLOAT_EQ(dial.FilledArc().sweepDegrees, c.sweep) << c.origin;
    }
}

TEST_F(ImageTest, BadImageDataIsLoggedWithTheObjectAndDrawnSafely)
{
    // The lookup knows one sprite only, so every other name in the scene counts as missing.
    UiAssets::SetLookup([](UiAssetKind kind, const std::string& name) { return kind == UiAssetKind::Sprite && name == "sprites/Coin.png"; });
    AddScene("Hud", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Overfull", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled", "fillAmount": 1.5, "fillOrigin": 2}]},
        {"name": "Lost", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sprites/Nowhere.png", "color": [1, 0, 0, 0.5]}]},
        {"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sprites/Coin.png"}]}
    ]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Hud"));
    Transform& canvas = SceneManager::GetActiveScene().GetRootGameObjects()[0]->transform();
    const Image& overfull = *canvas.Find("Overfull")->gameObject().GetComponent<Image>();
    const Image& lost = *canvas.Find("Lost")->gameObject().GetComponent<Image>();
    const Image& coin = *canvas.Find("Coin")->gameObject().GetComponent<Image>();

    EXPECT_EQ(overfull.fillAmount(), 1.0f);
    // Loading replaces the origin of 2 with 0, whereas SetFillOrigin would go to the nearest
    // allowed value.
    EXPECT_EQ(overfull.fillOrigin(), 0);
    EXPECT_TRUE(Log::Contains(LogType::Error, "Image on 'Overfull': fill amount 1.5"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Lost': sprite 'sprites/Nowhere.png' does not exist"));
    // Only the missing sprite is dropped. The image keeps its colour, half transparent red, and is
    // still there to be drawn.
    EXPECT_EQ(lost.drawSprite(), "");
    EXPECT_EQ(lost.drawColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(coin.drawSprite(), "sprites/Coin.png");
    // Guards against the lookup check reporting sprites that do exist.
    EXPECT_FALSE(Log::Contains(LogType::Error, "'Coin'"));
}

} // namespace
} // namespace engine::testing
