#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace game {

// Turns the enemy's head towards a target in every inverse-kinematics pass of its model. The
// gaze grows towards full strength with a time constant of about half a second and drops to
// nothing at once when looking is switched off. Lives on the model, beside its Animator.
class LookAtTarget : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    // Added to the target's position.
    glm::vec3 lookOffset{0.0f};
    engine::Ref<engine::Transform> lookAtTarget;
    bool canLookAt = false;
    // The current strength of the look, 0..1.
    float weight = 0.0f;

    void SetIKTarget(engine::Transform* target);
    void CanLookAt(bool value) { canLookAt = value; }

protected:
    void OnAnimatorIK(int layerIndex) override;
};

} // namespace game
