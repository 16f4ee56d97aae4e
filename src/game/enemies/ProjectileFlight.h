#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace game {

class PlayerHealth;
class SimpleTelekinesingObject;

// What the bullet and the rocket share: the flight that a launch starts, the expiry it schedules
// and the state an expiry puts back, and the player's body among what they touch.
struct ProjectileFlight {
    static constexpr float kLifetime = 20.0f; // seconds from a launch to its expiry
    static constexpr float kPooledScale = 2.0f;

    // A fresh trail, and the velocity along the object's forward direction.
    static void Start(engine::GameObject& projectile, engine::Rigidbody* body, engine::TrailRenderer* trail, float speed);
    // Gravity off, at rest, both colliders on, no trail, the pooled scale.
    static void Reset(engine::GameObject& projectile, engine::Rigidbody* body, engine::TrailRenderer* trail,
                      engine::Collider* additionalCollider, SimpleTelekinesingObject* telekinesing);
    static void HideTrail(engine::TrailRenderer* trail);
    // The player's health when what touched the projectile is the body tagged "Player"; nullptr
    // for anything else.
    [[nodiscard]] static PlayerHealth* PlayerOf(engine::Collider& other);
    // The number of the projectile's current hand-out from its pool; 0 when it is not out.
    [[nodiscard]] static std::uint64_t HandOut(const engine::GameObject& projectile);
    // Gives the projectile back to the pool named after it.
    static void ReturnToPool(engine::GameObject& projectile);
};

} // namespace game
