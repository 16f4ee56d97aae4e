/*
 * Checks how the shop's hands preview is found and where it is drawn. The first test builds a
 * small scene for each case from a camera object, a frame and a tab that points at the frame, then
 * asks Find for a view. The second needs no scene: it gives PixelBoxOn boxes directly and compares
 * the resulting viewport. Both run from tables, so a new situation is one more row.
 */
#include "render/ShopHandsView.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/player/CameraForShopHands.h"
#include "game/ui/shop/PolymorphSkinsShopTab.h"
#include "support/EngineFixture.h"

namespace render {
namespace {

class ShopHandsViewTest : public engine::testing::EngineFixture {};

TEST_F(ShopHandsViewTest, ThePreviewNeedsTheShownShopCameraAndTheShownHandsView)
{
    struct Case {
        const char* name;
        bool cameraShown;
        bool cameraEnabled;
        bool frameShown;
        bool tabPresent;
        bool expected;
    };
    const Case cases[] = {
        {"both shown", true, true, true, true, true},
        {"the shop is closed: its camera is hidden", false, true, true, true, false},
        {"the camera component is off", true, false, true, true, false},
        {"the figures tab is in front: the hands view is hidden", true, true, false, true, false},
        {"a scene without the shop", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& eye = engine::GameObject::Create("ShopHandsCamera");
        engine::Camera& camera = eye.AddComponent<engine::Camera>();
        eye.AddComponent<game::CameraForShopHands>();
        // Switching off the component and hiding its object are separate states, and either one
        // alone must make Find return nothing.
        camera.SetEnabled(c.cameraEnabled);
        eye.SetActive(c.cameraShown);

        engine::GameObject& frame = engine::GameObject::Create("HandsView");
        auto& shape = frame.AddComponent<engine::RectTransform>();
        shape.SetSizeDelta({200.0f, 100.0f});
        shape.SetPosition(glm::vec2(300.0f, 800.0f));
        frame.SetActive(c.frameShown);
        // Hidden as the polymorph event leaves it when it is off; it still names the view.
        engine::GameObject& tabObject = engine::GameObject::Create("FiguresTab");
        tabObject.SetActive(false);
        if (c.tabPresent)
            tabObject.AddComponent<game::PolymorphSkinsShopTab>().handsView = &frame;

        const std::optional<ShopHandsView> found = ShopHandsView::Find();
        ASSERT_EQ(found.has_value(), c.expected);
        if (found) {
            EXPECT_EQ(found->camera, &camera);
            // The position is the middle of the frame, so the lower corner is half the size away:
            // 300 - 100 = 200 and 800 - 50 = 750.
            EXPECT_EQ(found->box.min, glm::vec2(200.0f, 750.0f));
            EXPECT_EQ(found->box.size, glm::vec2(200.0f, 100.0f));
        }
        // All three objects must be gone before the next row, or its Find could pick up this row's
        // camera or tab.
        engine::DestroyImmediate(&eye);
        engine::DestroyImmediate(&frame);
        engine::DestroyImmediate(&tabObject);
    }
}

TEST_F(ShopHandsViewTest, TheViewportIsTheBoxInWholePixelsCutToTheScreen)
{
    struct Case {
        const char* name;
        engine::Rect box;
        ShopHandsView::PixelBox expected;
    };
    // Edges are rounded, not the size: 10.4 + 100.2 = 110.6 gives a right edge of 111, and 111 -
    // 10 makes the width 101. Cutting moves edges too: -30 to 170 becomes 0 to 170, and 900 to
    // 1000 stops at 960, leaving 60. A box past the right edge collapses to width 0 at x = 540.
    const Case cases[] = {
        {"inside, rounded to whole pixels", {{10.4f, 20.6f}, {100.2f, 50.0f}}, {10, 21, 101, 50}},
        {"over the top and left edges", {{-30.0f, 900.0f}, {200.0f, 100.0f}}, {0, 900, 170, 60}},
        {"wholly off the screen", {{600.0f, 100.0f}, {50.0f, 50.0f}}, {540, 100, 0, 50}},
    };
    for (const Case& c : cases) {
        // The camera is null because the pixel box has to follow from the box and the screen size
        // alone.
        const ShopHandsView view{nullptr, c.box};
        const ShopHandsView::PixelBox got = view.PixelBoxOn(540, 960);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
    }
}

} // namespace
} // namespace render
