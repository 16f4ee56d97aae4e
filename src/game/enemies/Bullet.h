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

// An enemy's pooled bullet: it costs the player one point when it touches the player's body,
// unless an element has turned it back; 20 s after each launch it expires into its pool.
class Bullet : public engine::Behaviour,
               public IProjectile,
               public IFiringObject,
               public IFreezingObject,
               public IPoisoningObjects,
               public ILightningObject,
               public IInflatingObject {
public:
    float speed = 10.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<SimpleTelekinesingObject> telekinesing;
    // Off while telekinesis holds the bullet.
    engine::Ref<engine::Collider> additionalCollider;

    // Flies along its forward direction.
    void Launch();

    // Fire, ice, poison and lightning turn it back once: it reverses and falls.
    void Fire(float fullEffectDamage, float effectTime) override;
    void Conduct(float fullEffectDamage, float effectTime) override;
    // Turns it back and swells it by 2 on every axis over 0.5 s.
    void Inflate(float inflationStep, float effectTime) override;
    [[nodiscard]] engine::GameObject* Center() override { return &gameObject(); }

    [[nodiscard]] bool AlreadyAffected() const { return alreadyAffected; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void TurnBack();
    void Expire();
    void SwitchOffAdditionalCollider();

    bool alreadyAffected = false;
    std::uint64_t launches_ = 0;
};

} // namespace game
