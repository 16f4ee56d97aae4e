#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace game {

// Measures the finger's movement once per frame, before the rest of the game reads it: the
// movement of the primary touch during the last frame, in screen fractions (x across, y up).
// The first frame of a touch reports no movement.
class InputManager : public engine::Behaviour {
public:
    // Shared by the whole game; written only here.
    [[nodiscard]] static glm::vec2 InputDelta() { return inputDelta_; }
    // InputDelta scaled to length 1, or zero for a finger that has not moved.
    [[nodiscard]] static glm::vec2 InputDeltaNormalized() { return inputDeltaNormalized_; }

    // Data
    bool invertVertical = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The touch in screen fractions relative to the screen centre.
    [[nodiscard]] glm::vec2 CentredTouch() const;

    static inline glm::vec2 inputDelta_{0.0f};
    static inline glm::vec2 inputDeltaNormalized_{0.0f};
    glm::vec2 lastMousePosition_{0.0f};
    engine::Ref<engine::Camera> camera_;
};

} // namespace game
