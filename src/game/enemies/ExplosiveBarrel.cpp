/*
 * Turns every trigger into a call of TryExplode, which goes through once per arming. It raises the
 * event, seizes the targets in range at once, and leaves the throws, the damage and the visible
 * blast to calls 0.1 s later. Rearm clears the flags and raises armSerial_, by which the barrel's
 * own delayed steps can tell that they belong to an earlier arming.
 */
#include "game/enemies/ExplosiveBarrel.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/Explosion.h"
#include "game/enemies/EnemyFeedback.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(ExplosiveBarrel)
{
    type.Field("damageToEnemies", &ExplosiveBarrel::damageToEnemies)
        .Field("enemyPushVelocity", &ExplosiveBarrel::enemyPushVelocity)
        .Field("boxPushVelocity", &ExplosiveBarrel::boxPushVelocity)
        .Field("explosionRadius", &ExplosiveBarrel::explosionRadius)
        .Field("collisionImpulseToExplode", &ExplosiveBarrel::collisionImpulseToExplode);
}

namespace {

constexpr float kBlastDelay = 0.1f;
constexpr float kSwellSeconds = 0.5f;
constexpr float kSwellFactor = 2.0f;

// Unit direction away from the centre plus one unit up. A target at (3, 0, 0) from the centre gets
// (1, 1, 0), which a push velocity of 10 turns into (10, 10, 0), a speed of about 14.1. A target
// exactly at the centre goes straight up, and the length check avoids dividing by zero.
glm::vec3 PushFrom(glm::vec3 centre, glm::vec3 target)
{
    const glm::vec3 away = target - centre;
    const float length = glm::length(away);
    return (length > 0.0f ? away / length : glm::vec3(0.0f)) + glm::vec3(0, 1, 0);
}

} // namespace

void ExplosiveBarrel::Awake()
{
    // The negated comparison also catches NaN, which a plain test for less than zero would let
    // through.
    if (!(explosionRadius >= 0.0f)) {
        engine::Log::Error("ExplosiveBarrel on '{}' has an explosionRadius of {}; it counts as 0", gameObject().name(), explosionRadius);
        explosionRadius = 0.0f;
    }
    // Inflate doubles explosionRadius in place, so Rearm needs this copy to get back to the first
    // radius.
    armedRadius_ = explosionRadius;
}

void ExplosiveBarrel::Fire(float /*fullEffectDamage*/, float /*effectTime*/) { TryExplode(); }

void ExplosiveBarrel::Conduct(float /*fullEffectDamage*/, float /*effectTime*/) { TryExplode(); }

void ExplosiveBarrel::Inflate(float /*inflationStep*/, float /*effectTime*/)
{
    if (isInflated)
        return;
    isInflated = true;
    // The radius grows at once, from 5 to 10 with the default, so another trigger during the
    // swelling already gets the doubled blast.
    explosionRadius *= kSwellFactor;
    engine::Tweens::Scale(transform(), transform().localScale() * kSwellFactor, kSwellSeconds);
    // The serial is captured by value; after a Rearm it no longer matches, and an old swelling
    // cannot set off the fresh warhead.
    CallLater(kSwellSeconds, *this, [this, arm = armSerial_] {
        if (arm == armSerial_)
            TryExplode();
    });
}

void ExplosiveBarrel::OnCollisionEnter(const engine::Collision& collision)
{
    if (glm::length(collision.impulse) > collisionImpulseToExplode)
        TryExplode();
}

void ExplosiveBarrel::TryExplode()
{
    if (isExploded)
        return;
    // Set before the event is raised, so a handler that triggers this barrel again finds it
    // already spent.
    isExploded = true;
    onExploded_.Raise();
    EnemyFeedback::TryVibratePeek();
    SeizeAndSchedulePushes();
    CallLater(kBlastDelay, *this, [this, arm = armSerial_] {
        if (arm == armSerial_)
            ShowExplosion();
    });
}

void ExplosiveBarrel::SeizeAndSchedulePushes()
{
    const glm::vec3 centre = transform().position();
    // Each object once, however many colliders it has in range; the barrel's own are not its
    // targets.
    std::set<const engine::GameObject*> reached{&gameObject()};
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, explosionRadius)) {
        engine::GameObject& target = collider->gameObject();
        // The insert fails for an object already in the set, which covers both repeated colliders
        // and the barrel itself.
        if (!reached.insert(&target).second)
            continue;
        // Collecting with no parent and the target's own current position holds it where it stands
        // until the throw.
        if (ITelekinesingObject* held = target.GetComponent<ITelekinesingObject>())
            if (engine::GameObject* seized = held->Center())
                held->Collect(nullptr, seized->transform().position());
        // Computed now and captured by value, so the throw keeps this direction even if the target
        // or barrel moves during the delay.
        const glm::vec3 push = PushFrom(centre, target.transform().position());
        if (SimpleTelekinesingObject* prop = target.GetComponent<SimpleTelekinesingObject>())
            CallLater(kBlastDelay, *prop, [prop, throwVelocity = push * boxPushVelocity] { prop->Launch(throwVelocity); });
        if (EnemyHealth* health = target.GetComponent<EnemyHealth>()) {
            CallLater(kBlastDelay, *health, [health, throwVelocity = push * enemyPushVelocity, damage = damageToEnemies] {
                // The damage is dealt even when the health has no receiver to throw.
                if (ITelekinesisReceiver* receiver = health->Telekinesing())
                    receiver->Launch(throwVelocity);
                health->TakeDamage(damage);
            });
        }
    }
}

// A missing pooler or effect only skips the visuals; the barrel is deactivated either way.
void ExplosiveBarrel::ShowExplosion()
{
    if (ObjectPooler* pooler = ObjectPooler::Instance()) {
        if (engine::GameObject* effect = pooler->SpawnObject(GameConstants::PoolExplosion, transform().position() + transform().up())) {
            if (Explosion* explosion = effect->GetComponent<Explosion>())
                explosion->PlayParticles();
            OnVFXSpawned.Raise(*effect);
        }
    }
    gameObject().SetActive(false);
}

void ExplosiveBarrel::Rearm()
{
    // A step that captured serial 0 now meets 1 and does nothing.
    ++armSerial_;
    isExploded = false;
    isInflated = false;
    explosionRadius = armedRadius_;
}

} // namespace game
