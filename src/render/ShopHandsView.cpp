/*
 * Decides whether the shop's hands preview has anything to show, and where. Find follows the chain
 * from marked camera to tab to frame to screen rectangle and gives up at the first link that is
 * absent or hidden; PixelBoxOn then fits that rectangle to a real screen. Nothing is kept between
 * calls, and the result only borrows the camera pointer.
 */
#include "render/ShopHandsView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/player/CameraForShopHands.h"
#include "game/ui/shop/PolymorphSkinsShopTab.h"

namespace render {

std::optional<ShopHandsView> ShopHandsView::Find()
{
    const game::CameraForShopHands* marker = engine::FindObjectOfType<game::CameraForShopHands>();
    if (marker == nullptr)
        return std::nullopt;
    const engine::Camera* camera = marker->gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr || !camera->isActiveAndEnabled())
        return std::nullopt;
    // The figures tab owns the hands view even while the polymorph event hides the tab itself.
    const game::PolymorphSkinsShopTab* tab = engine::FindObjectOfType<game::PolymorphSkinsShopTab>(true);
    const engine::GameObject* frame = tab != nullptr ? tab->handsView.Get() : nullptr;
    if (frame == nullptr || !frame->activeInHierarchy())
        return std::nullopt;
    const auto* shape = frame->GetComponent<engine::RectTransform>();
    if (shape == nullptr)
        return std::nullopt;
    return ShopHandsView{camera, shape->screenRect()};
}

ShopHandsView::PixelBox ShopHandsView::PixelBoxOn(int screenWidth, int screenHeight) const
{
    // Edges are rounded and clamped first and the size taken from them, so the box never leaves
    // the screen: x from -10.4 to 200.6 becomes left 0, right 201, width 201.
    const int left = std::clamp(static_cast<int>(std::lround(box.min.x)), 0, screenWidth);
    const int bottom = std::clamp(static_cast<int>(std::lround(box.min.y)), 0, screenHeight);
    const int right = std::clamp(static_cast<int>(std::lround(box.max().x)), 0, screenWidth);
    const int top = std::clamp(static_cast<int>(std::lround(box.max().y)), 0, screenHeight);
    return PixelBox{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

} // namespace render
