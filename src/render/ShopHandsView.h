#pragma once

#include <optional>

#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace render {

// Where the shop shows the player's hands: the camera marked for the shop and the screen box of
// the shop's hands view, both shown. The figures tab hides the hands view while it is in front,
// and the shop hides the camera while it is closed; either ends the preview.
struct ShopHandsView {
    // A box in whole pixels from the bottom-left, as the GL viewport takes it.
    struct PixelBox {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    const engine::Camera* camera = nullptr;
    engine::Rect box; // screen pixels

    [[nodiscard]] static std::optional<ShopHandsView> Find();
    // The box cut to a screen of the given size; empty when it lies off the screen.
    [[nodiscard]] PixelBox PixelBoxOn(int screenWidth, int screenHeight) const;
};

} // namespace render
