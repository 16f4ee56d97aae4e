/*
 * Checks how a canvas scales to the screen, in what order graphics and canvases are drawn, how
 * group opacity combines and how bad scene data is replaced. Most tests build their tree in code,
 * while the last loads it from JSON. The order in Canvas::All and in each canvas's Graphics list
 * runs from back to front, so a change to the tree or to a sorting order shows up as a changed
 * list.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, TheScaleFactorStretchesTheReferenceResolutionOverTheScreen)
{
    struct Case {
        glm::ivec2 screen;
        CanvasScaleMode mode;
        float match;
        float expected;
    };
    // The ratios are taken against 1080 x 1920. For 1080 x 2400 the width gives 1 and the height
    // 2400 / 1920 = 1.25, and match picks between them. For 2160 x 1920 the ratios are 2 and 1,
    // and a match of 0.5 gives 2^0.5 * 1^0.5 = sqrt(2), not the plain average 1.5. Constant pixel
    // size ignores the screen.
    const Case cases[] = {
        {{1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 1.0f},
        {{540, 960}, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 0.5f},
        {{1080, 2400}, CanvasScaleMode::ScaleWithScreenSize, 0.0f, 1.0f},   // follows the width
        {{1080, 2400}, CanvasScaleMode::ScaleWithScreenSize, 1.0f, 1.25f},  // follows the height
        {{2160, 1920}, CanvasScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(2.0f)},
        {{2160, 1920}, CanvasScaleMode::ConstantPixelSize, 0.5f, 1.0f},
    };
    Canvas& canvas = *MakeCanvas("Canvas").GetComponent<Canvas>();
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        canvas.SetScaling(c.mode, {1080, 1920}, c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas's own rectangle covers the whole screen in pixels whatever the scale factor
        // is.
        const Rect whole = canvas.rectTransform()->screenRect();
        EXPECT_NEAR(whole.size.x, static_cast<float>(c.screen.x), 1e-2f);
        EXPECT_NEAR(whole.size.y, static_cast<float>(c.screen.y), 1e-2f);
        EXPECT_NEAR(whole.min.x, 0.0f, 1e-2f);
    }
}

TEST_F(CanvasTest, ElementsDrawDepthFirstInSiblingOrderAndCanvasesBySortingOrder)
{
    GameObject& front = MakeCanvas("Front", 5);
    GameObject& back = MakeCanvas("Back", 0);
    Image& window = MakeImage("Window", back, {0, 0}, {100, 100});
    // Label is a child of Window, so it draws right after its parent and before the sibling Popup.
    Image& label = MakeElement("Label", window.gameObject(), {0, 0}, {10, 10}).AddComponent<Image>();
    Image& popup = MakeImage("Popup", back, {0, 0}, {100, 100});
    MakeImage("Top", front, {0, 0}, {10, 10});

    ASSERT_EQ(Canvas::All().size(), 2u);
    EXPECT_EQ(Canvas::All()[0], back.GetComponent<Canvas>());
    EXPECT_EQ(back.GetComponent<Canvas>()->Graphics(), (std::vector<Graphic*>{&window, &label, &popup}));

    // Moving Window takes its child along: Label still follows it directly.
    window.transform().SetAsLastSibling();
    EXPECT_EQ(back.GetComponent<Canvas>()->Graphics(), (std::vector<Graphic*>{&popup, &window, &label}));
    // A graphic leaves the list in two ways here, through its inactive object and through its own
    // disabled component.
    popup.gameObject().SetActive(false);
    label.SetEnabled(false);
    EXPECT_EQ(back.GetComponent<Canvas>()->Graphics(), (std::vector<Graphic*>{&window}));

    // With 9 against Front's 5, Back moves from the first place to the last.
    back.GetComponent<Canvas>()->SetSortingOrder(9);
    EXPECT_EQ(Canvas::All()[1], back.GetComponent<Canvas>());
}

TEST_F(CanvasTest, OpacityGroupsMultiplyDownTheTreeUntilOneIgnoresItsParents)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& panel = MakeImage("Panel", canvas, {0, 0}, {100, 100});
    Image& icon = MakeImage("Icon", panel.gameObject(), {0, 0}, {10, 10});
    icon.SetColor({1, 1, 1, 0.8f});
    panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    CanvasGroup& inner = icon.gameObject().AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    // The icon's own alpha and both groups multiply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(icon.drawColor().a, 0.2f, 1e-6f);
    inner.SetIgnoreParentGroups(true);
    // The panel's group drops out, leaving 0.8 * 0.5 from the inner group alone.
    EXPECT_NEAR(icon.drawColor().a, 0.4f, 1e-6f);
    // The number stays 0.4 for another reason: the inner group and its ignore flag no longer
    // count, so the panel's 0.5 applies again.
    inner.SetEnabled(false);
    EXPECT_NEAR(icon.drawColor().a, 0.4f, 1e-6f) << "a switched-off group counts for nothing";
    inner.SetAlpha(7);
    EXPECT_EQ(inner.alpha(), 1.0f);
}

TEST_F(CanvasTest, BadCanvasDataIsLoggedWithTheObjectAndReplaced)
{
    // Three faults in one scene: a reference width of zero, a match above 1, and a Text on an
    // object that has no RectTransform.
    AddScene("Bad", R"({"objects": [{"name": "Hud", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [0, 1920], "matchWidthOrHeight": 3}],
        "children": [{"name": "Loose", "components": [{"type": "Text", "text": "no rect"}]}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Bad"));
    const Canvas* canvas = Canvas::All().at(0);
    // A zero in one axis replaces the resolution, while the match of 3 is cut to the nearest
    // allowed value.
    EXPECT_EQ(canvas->referenceResolution(), glm::vec2(1080, 1920));
    EXPECT_EQ(canvas->matchWidthOrHeight(), 1.0f);
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Hud'"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Loose' has no RectTransform"));
    // The loose text stays in the draw list, but without a rectangle no touch can land on it.
    EXPECT_FALSE(canvas->Graphics().at(0)->IsRaycastHit({540, 960}));
}

} // namespace
} // namespace engine::testing
