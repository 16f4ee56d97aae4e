#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace engine {

// The pixel size of the game's screen. Pixel coordinates everywhere in the engine run from the
// bottom-left corner: x to the right, y up. The window sets the real size; headless runs and
// tests keep the portrait default or set their own.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    [[nodiscard]] static int width() { return width_; }
    [[nodiscard]] static int height() { return height_; }
    [[nodiscard]] static glm::vec2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // A size that is not positive in both directions is refused with an error.
    static void SetSize(int width, int height);
    // Raised after every change of size (canvases lay themselves out again).
    [[nodiscard]] static Event<>& resized();

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

} // namespace engine
