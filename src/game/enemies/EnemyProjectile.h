#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/IFiringObject.h"
#include "game/enemies/IFreezingObject.h"
#include "game/enemies/IInflatingObject.h"
#include "game/enemies/ILightningObject.h"
#include "game/enemies/IPoisoningObjects.h"
#include "game/enemies/IProjectile.h"

namespace engine {
class Collider;
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace game {

class SimpleTelekinesingObject;

// What an enemy's bullet and rocket share: a pooled shot that flies from the gun along its
// forward direction with a fresh trail, answers every element, and 20 s after each launch goes
// back to its pool as new, unless it has gone back and out again since.
class EnemyProjectile : public engine::Behaviour,
                        public IProjectile,
                        public IFiringObject,
                        public IFreezingObject,
                        public IPoisoningObjects,
                        public ILightningObject,
                        public IInflatingObject {
public:
    static constexpr float kLifetime = 20.0f; // seconds from a launch to its expiry
    static constexpr float kPooledScale = 2.0f;
    static constexpr float kSwellSeconds = 0.5f;
    static constexpr float kSwell = 2.0f; // added to the scale on every axis

    // Data
    float speed;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<SimpleTelekinesingObject> telekinesing;
    // Off while telekinesis holds the projectile.
    engine::Ref<engine::Collider> additionalCollider;

    // Flies along its forward direction.
    virtual void Launch();

    [[nodiscard]] engine::GameObject* Center() override { return &gameObject(); }

protected:
    // One launch of one hand-out from the pool: once the projectile has gone back and out again
    // it is somebody else's flight.
    struct Flight {
        std::uint64_t launch = 0;
        std::uint64_t handOut = 0;
    };

    explicit EnemyProjectile(float defaultSpeed) : speed(defaultSpeed) {}

    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] Flight CurrentFlight() const;
    [[nodiscard]] bool StillFlying(Flight flight) const;
    // What a flight changed on the bullet or the rocket itself, put back when it expires.
    virtual void ForgetFlight() = 0;

    // Swells by kSwell over kSwellSeconds.
    void Swell();
    void HideTrail();
    // Gives the projectile back to the pool named after it.
    void ReturnToPool();

private:
    void StartFlight();
    void Expire();
    // Gravity off, at rest, both colliders on, no trail, the pooled scale.
    void ResetForPool();
    void SwitchOffAdditionalCollider();

    std::uint64_t launches_ = 0;
};

} // namespace game
