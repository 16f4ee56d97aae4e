/*
 * Checks how anchors, pivot, size and position turn into pixels on the screen, and back. Expected
 * rectangles are in screen pixels, with y growing upwards from the bottom-left corner, while sizes
 * and anchored positions are in canvas units; the two agree only at a scale of 1. The tests also
 * change the screen, turn and scale elements, and copy them, to see that an element's place is
 * kept and that touches follow its drawn shape.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UiFixture {};

// Compares with a tolerance, since the corners come out of a chain of floating-point transforms.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size, float tolerance = 1e-2f)
{
    EXPECT_NEAR(actual.min.x, min.x, tolerance);
    EXPECT_NEAR(actual.min.y, min.y, tolerance);
    EXPECT_NEAR(actual.size.x, size.x, tolerance);
    EXPECT_NEAR(actual.size.y, size.y, tolerance);
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndAnchoredPositionPlaceTheElementOnScreen)
{
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        glm::vec2 screenMin, screenSize;
    };
    // For the top-right case the anchor is at (1080, 1920), the offset leads to (1070, 1910), and
    // with the pivot in that corner the element starts 200 and 100 lower, at (870, 1810). Where
    // the anchors are apart, sizeDelta is added to the distance between them: 1080 - 100 = 980
    // wide, which leaves a margin of 50 on each side.
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {870, 1810}, {200, 100}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0}, {390, 810}, {300, 300}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}, {50, 50}, {980, 1820}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 40}, {0, 40}, {1080, 200}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = GameObject::Create(c.name, &canvas.transform()).AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.screenRect(), c.screenMin, c.screenSize);
        // Placing the element must not alter the stored offset: it reads back as it was set.
        EXPECT_NEAR(glm::distance(rect.anchoredPosition(), c.anchoredPosition), 0.0f, 1e-3f);
    }
}

TEST_F(RectTransformTest, AProjectedWorldPointCanBeAssignedAsTheElementsPosition)
{
    Camera& camera = GameObject::Create("Eye").AddComponent<Camera>();
    camera.transform().SetPosition({0, 2, -10});
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& parent = MakeElement("Panel", canvas, {100, 100}, {500, 500});
    // The scaled and shifted parent makes the point need converting into the parent's space; with
    // a plain parent, skipping that step could go unnoticed.
    parent.transform().SetLocalScale({2, 2, 1});
    RectTransform& marker = *MakeElement("Marker", parent, {0, 0}, {10, 10}).GetComponent<RectTransform>();

    // The result carries the depth in z beside the pixel in x and y, and is handed on whole.
    const glm::vec3 pixel = camera.WorldToScreenPoint({1, 3, 5});
    marker.SetPosition(pixel);

    EXPECT_NEAR(glm::distance(marker.position(), glm::vec2(pixel)), 0.0f, 1e-3f);
    // The place is read once through the RectTransform and once through the plain Transform, which
    // have to agree.
    EXPECT_NEAR(glm::distance(glm::vec2(marker.transform().position()), glm::vec2(pixel)), 0.0f, 1e-3f);
    EXPECT_NEAR(marker.transform().position().z, 0.0f, 1e-5f) << "the depth is not carried onto the canvas";
}

TEST_F(RectTransformTest, ElementsKeepTheirAnchoredPlacesWhenTheScreenChangesSize)
{
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& corner = GameObject::Create("Corner", &canvas.transform()).AddComponent<RectTransform>();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({-20, -20});
    RectTransform& moved = *MakeElement("Moved", canvas, {0, 0}, {50, 50}).GetComponent<RectTransform>();
    // This goes through the Transform and not the RectTransform. The anchored position has to take
    // the change over, or the resize below would put the element back at (0, 0).
    moved.transform().SetPosition({300, 400, 0}); // as a tween would

    Screen::SetSize(720, 1280); // two thirds of the reference: canvas units shrink with it
    const float scale = 720.0f / 1080.0f;
    // The far corner of the element is 20 + 100 = 120 units from the screen's corner, which is 80
    // pixels at two thirds, so it starts at (640, 1200).
    ExpectRect(corner.screenRect(), {720 - 120 * scale, 1280 - 120 * scale}, {100 * scale, 100 * scale});
    // The moved element is anchored to the bottom left, so its offset shrinks with the scale:
    // (300, 400) becomes about (200, 267).
    ExpectRect(moved.screenRect(), {300 * scale, 400 * scale}, {50 * scale, 50 * scale});
}

TEST_F(RectTransformTest, TurnedAndScaledElementsAreTouchedWhereTheyAreDrawn)
{
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& bar = GameObject::Create("Bar", &canvas.transform()).AddComponent<RectTransform>();
    bar.SetSizeDelta({400, 40});
    bar.SetAnchoredPosition({0, 0}); // centred on the screen at (540, 960)
    bar.transform().SetLocalRotation(Euler({0, 0, 90}));

    // The quarter turn about the centre swaps the sides, so 400 x 40 covers 40 x 400, starting at
    // (540 - 20, 960 - 200).
    ExpectRect(bar.screenRect(), {520, 760}, {40, 400});
    // This point is 190 pixels above the centre, inside the turned bar's half length of 200. The
    // next one is 190 to the right and would be inside only if the turn were ignored.
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 1150}));
    EXPECT_FALSE(bar.ContainsScreenPoint({730, 960}));

    // The scale works along the bar's own x axis, which now points up the screen. Its half length
    // drops to 100, so 190 above the centre is outside and 90 is still inside.
    bar.transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 1150}));
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 1050}));
    // With a zero scale the screen point cannot be turned back into the element's space, so even
    // the centre has to count as a miss.
    bar.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 960})) << "a flattened element has no inside";
}

TEST_F(RectTransformTest, ACopyOfAPlacedElementKeepsItsPlaceAndACopyOfAFreshTemplateAppliesItsData)
{
    // Template starts inactive and Coin active, which is the difference the two copies are about.
    AddScene("Hud", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Template", "active": false, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [80, 80], "anchoredPosition": [100, 200]}]},
        {"name": "Coin", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [80, 80], "anchoredPosition": [10, 20]}]}
    ]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Hud"));
    Transform& canvas = SceneManager::GetActiveScene().GetRootGameObjects()[0]->transform();
    GameObject& coin = canvas.Find("Coin")->gameObject();
    // Coin's place now differs from its scene data, so its copy shows which of the two it takes.
    coin.GetComponent<RectTransform>()->SetPosition(glm::vec2(700, 900)); // moved since it was loaded

    GameObject& coinCopy = Instantiate(coin, &canvas);
    GameObject& templateCopy = Instantiate(canvas.Find("Template")->gameObject(), &canvas);
    // The copy is made while inactive, like its source. It has to stand at the place from the
    // scene data once it is switched on.
    templateCopy.SetActive(true);

    // Coin's copy stands where the original was moved to and not at the (10, 20) it was loaded
    // with.
    EXPECT_EQ(coinCopy.GetComponent<RectTransform>()->position(), glm::vec2(700, 900));
    EXPECT_EQ(templateCopy.GetComponent<RectTransform>()->position(), glm::vec2(100, 200));
}

} // namespace
} // namespace engine::testing
