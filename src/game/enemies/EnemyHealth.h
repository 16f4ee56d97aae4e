#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/IContinuousDamageReceiver.h"
#include "game/enemies/IInflationReceiver.h"
#include "game/enemies/ITelekinesisReceiver.h"

namespace game {

// The enemy's health pool and the only place where damage to an enemy is applied. It listens to
// the enemy's element receivers, to fast bodies hitting the enemy's collider and to telekinetic
// grabs and throws, and tells the enemy's behaviour what happened through its events.
class EnemyHealth : public engine::Behaviour {
public:
    // Data
    float maxHealth = 1.0f;
    float recoverTime = 1.0f; // seconds; paces the recovery after a throw
    // Units per second; a colliding body must be faster than this to knock the enemy down.
    float collisionVelocityToEnableRagdoll = 5.0f;
    engine::Ref<IContinuousDamageReceiver> firing;
    engine::Ref<IContinuousDamageReceiver> lightning;
    engine::Ref<ITelekinesisReceiver> telekinesing;
    engine::Ref<IContinuousDamageReceiver> poisioning;
    engine::Ref<IContinuousDamageReceiver> freezing;
    engine::Ref<IInflationReceiver> inflating;

    // Raised on every application of damage, and on death by inflation.
    engine::Event<> OnDamaged;
    // Raised whenever one of the fire, lightning, poison and ice effects ends.
    engine::Event<> OnStopDamage;
    // A fast body knocked the enemy down.
    engine::Event<> OnCollision;
    // Telekinesis has taken hold of the enemy.
    engine::Event<> OnCollected;
    // The enemy died by inflation; the payload is the delay in seconds before it bursts.
    engine::Event<float> OnInflated;
    // The enemy may try to get back on its feet.
    engine::Event<> OnNormalized;
    // The health reached 0.
    engine::Event<> OnDefeated;

    // Damage times the damage multiplier; a negative damage heals up to maxHealth. Ignored once
    // the enemy is dead.
    void TakeDamage(float damage);
    // Kills the enemy without OnDefeated: the behaviour removes it after `confettiDelay`. Only
    // the first death counts.
    void DeathOnInflated(float confettiDelay);

    [[nodiscard]] float MaxHealth() const { return maxHealth; }
    [[nodiscard]] float RecoverTime() const { return recoverTime; }
    [[nodiscard]] ITelekinesisReceiver* Telekinesing() const { return telekinesing.Get(); }
    // Within 0..maxHealth.
    [[nodiscard]] float CurrentHealth() const { return currentHealth_; }
    // True from start until the enemy is defeated.
    [[nodiscard]] bool IsAlive() const { return isAlive_; }
    // True from a telekinetic grab until 0.2 s after the recovery time has passed since the throw.
    [[nodiscard]] bool IsCollected() const { return isCollected_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // Fire, lightning, poison and ice, in that order; absent ones are null.
    [[nodiscard]] std::array<IContinuousDamageReceiver*, 4> DamagingReceivers() const;
    void RaiseStopDamage() { OnStopDamage.Raise(); }
    void MarkCollected();
    void ScheduleRecoveryFromThrow();
    void Die();

    float currentHealth_ = 0.0f;
    bool isAlive_ = false;
    bool isCollected_ = false;
    bool hasDied_ = false;
};

} // namespace game
