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
class GameObject;
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace game {

class ExplosiveBarrel;
class SimpleTelekinesingObject;

// An enemy's pooled rocket: touching the player's body costs `playerDamage` points once per
// flight and it flies on; its warhead explodes when an element touches it or it hits something
// hard. Every launch arms a fresh warhead; 20 s after each launch it goes back to its pool.
class Rocket : public engine::Behaviour,
               public IProjectile,
               public IFiringObject,
               public IFreezingObject,
               public IPoisoningObjects,
               public ILightningObject,
               public IInflatingObject {
public:
    int playerDamage = 1;
    float speed = 8.0f;
    float explosionVFXScale = 1.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<SimpleTelekinesingObject> telekinesing;
    engine::Ref<engine::Collider> additionalCollider;
    engine::Ref<ExplosiveBarrel> explosive;

    void Launch();

    // Fire, ice, poison and lightning set the warhead off at once.
    void Fire(float fullEffectDamage, float effectTime) override;
    void Conduct(float fullEffectDamage, float effectTime) override;
    // Swells by 2 on every axis over 0.5 s and sets the warhead off then; every call repeats it.
    void Inflate(float inflationStep, float effectTime) override;
    [[nodiscard]] engine::GameObject* Center() override { return &gameObject(); }

    [[nodiscard]] bool AlreadyDamaged() const { return alreadyDamaged; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Explode();
    void Expire();
    void SwitchOffAdditionalCollider();
    void ScaleExplosion(engine::GameObject& effect);
    // True while the flight that `launch` names is still the current one.
    [[nodiscard]] bool StillFlying(std::uint64_t launch, std::uint64_t handOut) const;

    bool alreadyDamaged = false;
    std::uint64_t launches_ = 0;
};

} // namespace game
