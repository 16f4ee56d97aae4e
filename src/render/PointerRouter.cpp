#include "render/PointerRouter.h"

#include "engine/input/Input.h"
#include "render/Overlays.h"

namespace render {

void PointerRouter::Report(bool down, glm::vec2 pixel, float screenHeight)
{
    const glm::vec2 topLeft{pixel.x, screenHeight - pixel.y};
    const bool begins = down && !held_;
    held_ = down;
    if (overlays_.blocking()) {
        if (gameHolds_) {
            engine::Input::SetPointer(false, pixel);
            gameHolds_ = false;
        }
        (void)overlays_.OnPointer(down, topLeft);
        return;
    }
    // A press that began on a placeholder stays away from the game after it closes.
    if (begins)
        gameHolds_ = true;
    if (gameHolds_ || !down) {
        engine::Input::SetPointer(down, pixel);
        if (!down)
            gameHolds_ = false;
    }
}

} // namespace render
