#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule moved by code rather than by the simulation. Moves slide along static and
// kinematic solids (never through them) and ignore triggers, dynamic bodies and the colliders of
// its own hierarchy; dynamic bodies are pushed out of its way by the world, and triggers see it
// like a kinematic body. A disabled controller takes no part in physics and does not move.
class CharacterController final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    // Surfaces steeper than this (degrees) do not count as ground.
    float slopeLimit = 45.0f;
    // The gap the capsule keeps from what it slides along.
    float skinWidth = 0.01f;

    // Moves by `motion` (world units), stopping at and sliding along solids. Updates isGrounded.
    void Move(glm::vec3 motion);
    // Moves horizontally at `speed` (units per second, its y ignored) for this frame's delta
    // time, falling under gravity while not grounded. Returns isGrounded.
    bool SimpleMove(glm::vec3 speed);
    // Whether the last move ended touching ground below the capsule.
    [[nodiscard]] bool isGrounded() const { return isGrounded_; }
    // The speed the last move achieved, in units per second of game time.
    [[nodiscard]] glm::vec3 velocity() const { return velocity_; }

    [[nodiscard]] Rigidbody* attachedRigidbody() const override { return nullptr; }
    [[nodiscard]] ColliderShape shape() const override;

private:
    // Moves along `motion`, sliding along what it meets; notes ground met on the way down.
    [[nodiscard]] glm::vec3 Slide(glm::vec3 position, glm::vec3 motion, bool& grounded) const;

    bool isGrounded_ = false;
    float fallSpeed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
};

} // namespace engine
