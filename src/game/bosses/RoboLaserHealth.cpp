/*
 * Subtracts scaled damage from a health counter and, when it reaches zero, sets off the turret's
 * one-time end. Awake subscribes to four optional sources: fire and lightning pass their own
 * amounts to TakeDamage, while inflation and telekinesis go through TakeFullDamage. Both routes
 * meet in TakeDamage, which alone calls Explode.
 */
#include "game/bosses/RoboLaserHealth.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/RoboLaserInflating.h"
#include "game/bosses/RoboLaserTelekinesing.h"
#include "game/enemies/EnemyFiring.h"
#include "game/enemies/EnemyLightning.h"
#include "game/enemies/Explosion.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(RoboLaserHealth)
{
    type.Field("maxHealth", &RoboLaserHealth::maxHealth)
        .Field("firing", &RoboLaserHealth::firing)
        .Field("lightning", &RoboLaserHealth::lightning)
        .Field("inflating", &RoboLaserHealth::inflating)
        .Field("telekinesing", &RoboLaserHealth::telekinesing);
}

namespace {
constexpr const char* kExplosionPool = "Explosion";
} // namespace

void RoboLaserHealth::Awake()
{
    // Health is taken from maxHealth once, here. A later change of maxHealth alters what
    // TakeFullDamage asks for, but not the health left.
    currentHealth_ = maxHealth;
    if (EnemyFiring* fire = firing.Get())
        fire->OnDamagedByEffect().Add(this, &RoboLaserHealth::TakeDamage);
    if (EnemyLightning* spark = lightning.Get())
        spark->OnDamagedByEffect().Add(this, &RoboLaserHealth::TakeDamage);
    if (RoboLaserInflating* swell = inflating.Get())
        swell->OnInflated.Add(this, &RoboLaserHealth::TakeFullDamage);
    if (RoboLaserTelekinesing* pull = telekinesing.Get())
        pull->OnCollected.Add(this, &RoboLaserHealth::TakeFullDamage);
}

void RoboLaserHealth::OnDestroy()
{
    if (EnemyFiring* fire = firing.Get())
        fire->OnDamagedByEffect().Remove(this, &RoboLaserHealth::TakeDamage);
    if (EnemyLightning* spark = lightning.Get())
        spark->OnDamagedByEffect().Remove(this, &RoboLaserHealth::TakeDamage);
    if (RoboLaserInflating* swell = inflating.Get())
        swell->OnInflated.Remove(this, &RoboLaserHealth::TakeFullDamage);
    if (RoboLaserTelekinesing* pull = telekinesing.Get())
        pull->OnCollected.Remove(this, &RoboLaserHealth::TakeFullDamage);
}

// The amount is still scaled in TakeDamage: with a multiplier of 0.5 and maxHealth 100 it removes
// 50.
void RoboLaserHealth::TakeFullDamage() { TakeDamage(maxHealth); }

void RoboLaserHealth::TakeDamage(float damage)
{
    if (alreadyExploded_)
        return;
    // With 100 health and a multiplier of 2, a hit of 30 leaves 40 and a second one leaves -20,
    // which explodes. Exactly 0 explodes too.
    currentHealth_ -= GameConstants::DamageMultiplier() * damage;
    if (currentHealth_ > 0.0f)
        return;
    if (EnemyFiring* fire = firing.Get())
        fire->PrepareToDisable();
    if (EnemyLightning* spark = lightning.Get())
        spark->PrepareToDisable();
    Explode();
}

void RoboLaserHealth::Explode()
{
    if (alreadyExploded_)
        return;
    // Set before the event, so a listener that deals damage in return cannot start a second
    // explosion.
    alreadyExploded_ = true;
    OnExploded.Raise();
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        if (engine::GameObject* blast = pooler->SpawnObject(kExplosionPool, transform().position()))
            if (Explosion* explosion = blast->GetComponent<Explosion>())
                explosion->PlayParticles();
    gameObject().SetActive(false);
}

} // namespace game
