#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/IExplodable.h"
#include "game/enemies/IFiringObject.h"
#include "game/enemies/IFreezingObject.h"
#include "game/enemies/IInflatingObject.h"
#include "game/enemies/ILightningObject.h"
#include "game/enemies/IPoisoningObjects.h"

namespace engine {
class Collider;
}

namespace game {

// A barrel that any element, a swelling or a hard knock sets off once: it seizes what stands in
// its blast, and a tenth of a second later throws it, damages the enemies among it and shows
// the explosion in its own place, which it leaves. It is also the warhead of the enemies' rockets.
class ExplosiveBarrel : public engine::Behaviour,
                        public IExplodable,
                        public ILightningObject,
                        public IFiringObject,
                        public IInflatingObject,
                        public IPoisoningObjects,
                        public IFreezingObject {
public:
    // Data
    float damageToEnemies = 10.0f; // per enemy health in range, before the damage multiplier
    float enemyPushVelocity = 10.0f;
    float boxPushVelocity = 10.0f;
    float explosionRadius = 5.0f;
    float collisionImpulseToExplode = 2.0f; // a collision must push harder than this (N·s)

    // The explosion effect has appeared.
    engine::Event<engine::GameObject&> OnVFXSpawned;

    // Fire, ice, poison and lightning set it off at once; their values do not matter.
    void Fire(float fullEffectDamage, float effectTime) override;
    void Conduct(float fullEffectDamage, float effectTime) override;
    // The first swelling doubles the radius and the size over 0.5 s and sets it off then.
    void Inflate(float inflationStep, float effectTime) override;
    [[nodiscard]] engine::GameObject* Center() override { return &gameObject(); }
    // Raised when it explodes.
    [[nodiscard]] engine::Event<>& OnExploded() override { return onExploded_; }

    // Explodes unless it has already.
    void TryExplode();
    // A fresh warhead: it may explode again, with its first radius. Steps still pending from an
    // earlier explosion are dropped. Rockets arm their warhead at every launch.
    void Rearm();

    [[nodiscard]] bool IsExploded() const { return isExploded; }
    [[nodiscard]] bool IsInflated() const { return isInflated; }

protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void SeizeAndSchedulePushes();
    void ShowExplosion();

    engine::Event<> onExploded_;
    bool isInflated = false;
    bool isExploded = false;
    float armedRadius_ = 0.0f;
    std::uint64_t armSerial_ = 0;
};

} // namespace game
