#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;

// What a behaviour learns when its object's collider starts touching another one. Every
// quantity is seen from the receiving side: `collider` is the other collider.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // the receiving object's collider that was touched
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or nullptr when it is static
    // The other side's velocity minus ours, both taken before the step resolved the contact.
    glm::vec3 relativeVelocity{0.0f};
    // The total impulse the contact applied to the receiving side during the step (N·s).
    glm::vec3 impulse{0.0f};
    // The other body's velocity after the step, i.e. as it is when the report arrives; zero for
    // a static collider. Its length is the "speed of the other body" at the callback.
    glm::vec3 otherVelocity{0.0f};
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // unit, from the other collider towards the receiving one

    [[nodiscard]] GameObject& gameObject() const { return collider->gameObject(); }
};

} // namespace engine
