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
// The first frame of a touch reports no movement, and a touch on a UI control none at all.
class InputManager : public engine::Behaviour {
public:
    // Shared by the whole game; written only here.
    [[nodiscard]] static glm::vec2 InputDelta() { return inputDelta_; }
    // InputDelta scaled to length 1, or zero for a finger that has not moved.
    [[nodiscard]] static glm::vec2 InputDeltaNormalized() { return inputDeltaNormalized_; }
    // True from the first frame of a touch that began on a UI element answering touches (a
    // button, a strip that drags) until the next touch begins: such a touch is the UI's, it
    // neither aims nor attacks.
    [[nodiscard]] static bool TouchBelongsToUI() { return touchOnUI_; }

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
    static inline bool touchOnUI_ = false;
    glm::vec2 lastMousePosition_{0.0f};
    engine::Ref<engine::Camera> camera_;
};

} // namespace game
