/*
 * Keeps an enemy's health and turns events from its effect receivers and from collisions into
 * damage, death and recovery notices. Start fills the health and subscribes to the receivers; from
 * then on damage flows through TakeDamage, which calls Die at 0. A burst takes its own path
 * through DeathOnInflated, and hasDied_ makes the two deaths exclude each other. A grab sets
 * isCollected_, which holds until the delayed release after a throw.
 */
#include "game/enemies/EnemyHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/DelayedCalls.h"
#include "game/frame/GameConstants.h"

namespace game {

ENGINE_COMPONENT(EnemyHealth)
{
    type.Field("maxHealth", &EnemyHealth::maxHealth)
        .Field("recoverTime", &EnemyHealth::recoverTime)
        .Field("collisionVelocityToEnableRagdoll", &EnemyHealth::collisionVelocityToEnableRagdoll)
        .Field("firing", &EnemyHealth::firing)
        .Field("lightning", &EnemyHealth::lightning)
        .Field("telekinesing", &EnemyHealth::telekinesing)
        .Field("poisioning", &EnemyHealth::poisioning)
        .Field("freezing", &EnemyHealth::freezing)
        .Field("inflating", &EnemyHealth::inflating);
}

namespace {

constexpr float kKnockDownDamage = 10.0f;
constexpr float kThrowDamageFraction = 0.25f; // of maxHealth, a quarter of the recovery time after the throw
constexpr float kThrowDamageDelayFraction = 0.25f;
constexpr float kReleaseAfterRecovery = 0.2f; // seconds after the recovery time

} // namespace

void EnemyHealth::Awake()
{
    // The comparison is written so that NaN fails it too. A positive maximum matters later:
    // std::clamp in TakeDamage needs an upper bound that is not below 0.
    if (!(std::isfinite(maxHealth) && maxHealth > 0.0f)) {
        engine::Log::Error("EnemyHealth on '{}' has a maxHealth of {}; it counts as 1", gameObject().name(), maxHealth);
        maxHealth = 1.0f;
    }
    if (!(std::isfinite(recoverTime) && recoverTime >= 0.0f)) {
        engine::Log::Error("EnemyHealth on '{}' has a recoverTime of {}; it counts as 0", gameObject().name(), recoverTime);
        recoverTime = 0.0f;
    }
}

void EnemyHealth::Start()
{
    // An enemy already marked dead keeps that state, since refilling the health here would bring
    // it back. Awake has corrected maxHealth by now.
    if (!hasDied_) {
        currentHealth_ = maxHealth;
        isAlive_ = true;
    }
    for (IContinuousDamageReceiver* receiver : DamagingReceivers()) {
        if (receiver == nullptr)
            continue;
        receiver->OnDamagedByEffect().Add(this, &EnemyHealth::TakeDamage);
        receiver->OnStopEffect().Add(this, &EnemyHealth::RaiseStopDamage);
    }
    if (ITelekinesisReceiver* receiver = telekinesing.Get()) {
        receiver->OnCollected().Add(this, &EnemyHealth::MarkCollected);
        receiver->OnLaunch().Add(this, &EnemyHealth::ScheduleRecoveryFromThrow);
    }
    if (IInflationReceiver* receiver = inflating.Get())
        receiver->OnInflated().Add(this, &EnemyHealth::DeathOnInflated);
}

// Removes what Start added, pair by pair, so that no receiver calls a destroyed health.
void EnemyHealth::OnDestroy()
{
    for (IContinuousDamageReceiver* receiver : DamagingReceivers()) {
        if (receiver == nullptr)
            continue;
        receiver->OnDamagedByEffect().Remove(this, &EnemyHealth::TakeDamage);
        receiver->OnStopEffect().Remove(this, &EnemyHealth::RaiseStopDamage);
    }
    if (ITelekinesisReceiver* receiver = telekinesing.Get()) {
        receiver->OnCollected().Remove(this, &EnemyHealth::MarkCollected);
        receiver->OnLaunch().Remove(this, &EnemyHealth::ScheduleRecoveryFromThrow);
    }
    if (IInflationReceiver* receiver = inflating.Get())
        receiver->OnInflated().Remove(this, &EnemyHealth::DeathOnInflated);
}

std::array<IContinuousDamageReceiver*, 4> EnemyHealth::DamagingReceivers() const
{
    return {firing.Get(), lightning.Get(), poisioning.Get(), freezing.Get()};
}

void EnemyHealth::TakeDamage(float damage)
{
    if (!isAlive_)
        return;
    if (!std::isfinite(damage)) {
        engine::Log::Error("EnemyHealth on '{}' was given a damage of {}; ignored", gameObject().name(), damage);
        return;
    }
    const float multiplier = GameConstants::DamageMultiplier();
    // With a health of 30, a multiplier of 2 and a damage of 20, the result of -10 is raised to 0.
    // The upper bound keeps a negative damage from healing past maxHealth.
    currentHealth_ = std::clamp(currentHealth_ - multiplier * damage, 0.0f, maxHealth);
    // Raised after the health has changed, so handlers read the new value, and before Die, so
    // OnDamaged precedes OnDefeated for a killing blow. A handler may call TakeDamage again from
    // here.
    OnDamaged.Raise();
    if (currentHealth_ <= 0.0f)
        Die();
}

void EnemyHealth::Die()
{
    // A handler of OnDamaged, or a receiver being switched off, may have dealt the final blow
    // already: the enemy dies once.
    if (hasDied_)
        return;
    hasDied_ = true;
    // isAlive_ is still true during this loop, so damage dealt from a receiver can still reach
    // Die; hasDied_ is already set and makes it return.
    for (IContinuousDamageReceiver* receiver : DamagingReceivers())
        if (receiver != nullptr)
            receiver->PrepareToDisable();
    isAlive_ = false;
    OnDefeated.Raise();
}

void EnemyHealth::DeathOnInflated(float confettiDelay)
{
    if (hasDied_)
        return;
    // Both flags are set before any event, so damage dealt by a handler of OnDamaged is ignored
    // and cannot start Die. This death is announced through OnInflated with its delay, not through
    // OnDefeated.
    hasDied_ = true;
    isAlive_ = false;
    currentHealth_ = 0.0f;
    OnDamaged.Raise();
    OnInflated.Raise(confettiDelay);
}

void EnemyHealth::OnCollisionEnter(const engine::Collision& collision)
{
    // A held or thrown enemy takes no knock-down from collisions until its release clears the
    // flag. Contacts without a rigidbody, such as plain static geometry, do not count either.
    if (isCollected_ || collision.rigidbody == nullptr)
        return;
    // The speed it hit with: by the time the report comes the contact has already stopped it.
    if (glm::length(collision.relativeVelocity) > collisionVelocityToEnableRagdoll) {
        // The 10 points are still scaled by the damage multiplier. The two events follow whether
        // or not the damage was accepted, with OnCollision first and OnNormalized right after it.
        TakeDamage(kKnockDownDamage);
        OnCollision.Raise();
        OnNormalized.Raise();
    }
}

void EnemyHealth::MarkCollected()
{
    isCollected_ = true;
    OnCollected.Raise();
}

// Plans two separate steps from the moment of the throw. With a recoverTime of 2 s, the damage
// comes at 0.5 s and the release at 2.2 s.
void EnemyHealth::ScheduleRecoveryFromThrow()
{
    // Bound to this health: an enemy removed before the steps are due gets none of them; a dead
    // one still gets the stand-up notice and the release, and ignores the damage.
    CallLater(recoverTime * kThrowDamageDelayFraction, *this, [this] {
        // A maxHealth of 100 gives a damage of 25 before the multiplier. It is taken from the
        // maximum, not from the health left, so a weakened enemy can die of it.
        TakeDamage(maxHealth * kThrowDamageFraction);
        OnNormalized.Raise();
    });
    CallLater(recoverTime + kReleaseAfterRecovery, *this, [this] {
        // Cleared before Recover, so the enemy already counts as free, and open to collisions
        // again, when the receiver reacts.
        isCollected_ = false;
        if (ITelekinesisReceiver* receiver = telekinesing.Get())
            receiver->Recover();
    });
}

} // namespace game
