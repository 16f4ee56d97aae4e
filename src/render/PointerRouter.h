#pragma once

#include <glm/glm.hpp>

namespace render {

class Overlays;

// Where the mouse goes: to the game as the primary touch, or to the service placeholders while
// one covers the screen. A press belongs to whoever got its start, until it is released; a
// placeholder that comes up while the game's touch is held ends that touch where it was, so the
// game never sees a finger that stays down forever.
class PointerRouter {
public:
    explicit PointerRouter(Overlays& overlays) : overlays_(overlays) {}

    // `pixel` in engine screen pixels (from the bottom-left) on a screen `screenHeight` high.
    void Report(bool down, glm::vec2 pixel, float screenHeight);
    [[nodiscard]] bool held() const { return held_; }

private:
    Overlays& overlays_;
    bool held_ = false;
    bool gameHolds_ = false; // the game saw the press begin and has not seen it end
};

} // namespace render
