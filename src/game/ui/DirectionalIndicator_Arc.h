#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"

namespace engine {
class Slider;
class Transform;
} // namespace engine

namespace game {

// Draws the multiplier pointer: turns `pinContainer` about the screen axis after the slider's
// value, `step` degrees at the slider's maximum, optionally smoothed.
class DirectionalIndicator_Arc : public MonoCached {
public:
    engine::Ref<engine::Slider> rollBar;
    engine::Ref<engine::Transform> pinContainer;
    float step = 60.0f;
    float smoothStep = 0.0f; // 0: the pointer follows the slider exactly
    float smoothedAmount = 0.0f;
    glm::vec3 resultRotation{0.0f}; // degrees; only its Z follows the slider

    void CustomUpdate() override;
};

} // namespace game
