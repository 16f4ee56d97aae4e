#pragma once

#include <glm/glm.hpp>

namespace render {

// The small shake of the view when the player is hit: watches the player's health from frame to
// frame and, on each drop, shakes the eye for a moment, strongest at first. Drawing only: the
// camera object itself never moves.
class CameraShake {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr float kAmplitude = 0.06f; // metres at the start of a shake

    // The eye's offset in the camera's right/up plane for this frame, given the player's health
    // now (or a negative value when there is no player) and the real time.
    [[nodiscard]] glm::vec2 Offset(float health, double time);

private:
    float lastHealth_ = -1.0f;
    double startedAt_ = -1.0;
};

} // namespace render
