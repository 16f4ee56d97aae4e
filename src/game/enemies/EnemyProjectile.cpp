/*
 * Carries a pooled projectile from launch to its return to the pool. Launch starts the flight and
 * books an expiry that remembers which flight it belongs to, as a launch count paired with the
 * pool's hand-out serial. The expiry acts only if both still match, so a timer left over from an
 * earlier flight cannot end a later one. Expire first lets the derived class undo its own changes
 * through ForgetFlight, then resets the shared parts and hands the object back.
 */
#include "game/enemies/EnemyProjectile.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/frame/ObjectPooler.h"

namespace game {

// Not placed by itself: the bullet and the rocket inherit these fields.
ENGINE_COMPONENT(EnemyProjectile)
{
    type.Field("speed", &EnemyProjectile::speed)
        .Field("rigidbody", &EnemyProjectile::rigidbody)
        .Field("trailRenderer", &EnemyProjectile::trailRenderer)
        .Field("telekinesing", &EnemyProjectile::telekinesing)
        .Field("additionalCollider", &EnemyProjectile::additionalCollider);
}

namespace {

std::uint64_t HandOutOf(const engine::GameObject& projectile)
{
    const ObjectPooler* pooler = ObjectPooler::Instance();
    // Without a pooler the serial is 0 throughout, and the launch count alone tells flights apart.
    return pooler != nullptr ? pooler->HandOutSerial(projectile) : 0;
}

} // namespace

void EnemyProjectile::Awake()
{
    if (SimpleTelekinesingObject* held = telekinesing.Get())
        held->OnCollected.Add(this, &EnemyProjectile::SwitchOffAdditionalCollider);
}

void EnemyProjectile::OnDestroy()
{
    if (SimpleTelekinesingObject* held = telekinesing.Get())
        held->OnCollected.Remove(this, &EnemyProjectile::SwitchOffAdditionalCollider);
}

void EnemyProjectile::SwitchOffAdditionalCollider()
{
    if (engine::Collider* extra = additionalCollider.Get())
        extra->SetEnabled(false);
}

// Flight -----------------------------------------------------------------------------------------

void EnemyProjectile::Launch()
{
    StartFlight();
    // Counted before the flight is captured, or the timer would hold an outdated number and never
    // match. A relaunch 5 s after the first launch makes the count 2, so the first timer, holding
    // 1, does nothing at 20 s and the second expires the projectile at 25 s.
    ++launches_;
    CallLater(kLifetime, *this, [this, flight = CurrentFlight()] {
        if (StillFlying(flight))
            Expire();
    });
}

void EnemyProjectile::StartFlight()
{
    if (engine::TrailRenderer* trail = trailRenderer.Get()) {
        // Drops the points of the previous flight, which would otherwise be drawn as a streak to
        // the new start.
        trail->Clear();
        trail->SetEnabled(true);
        trail->SetEmitting(true);
    }
    if (engine::Rigidbody* body = rigidbody.Get())
        body->SetVelocity(transform().forward() * speed);
}

EnemyProjectile::Flight EnemyProjectile::CurrentFlight() const { return {launches_, HandOutOf(gameObject())}; }

bool EnemyProjectile::StillFlying(Flight flight) const
{
    // The count alone is not enough: an object returned and handed out again, but not yet
    // launched, still has the old count.
    return flight.launch == launches_ && flight.handOut == HandOutOf(gameObject());
}

void EnemyProjectile::Swell()
{
    // The goal is taken from the scale at the time of the call: a projectile at the pooled scale
    // of 2 grows to 4.
    engine::Tweens::Scale(transform(), transform().localScale() + glm::vec3(kSwell), kSwellSeconds);
}

void EnemyProjectile::HideTrail()
{
    if (engine::TrailRenderer* trail = trailRenderer.Get())
        trail->SetEnabled(false);
}

// Expiry -----------------------------------------------------------------------------------------

void EnemyProjectile::Expire()
{
    ForgetFlight();
    // Must precede the reset, since a swell still running would go on changing the scale after it
    // is set back.
    engine::Tweens::Kill(transform());
    ResetForPool();
    ReturnToPool();
}

void EnemyProjectile::ResetForPool()
{
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // A projectile that expired while telekinesis held it must not come back held.
        body->SetKinematic(false);
        body->SetUseGravity(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // Undoes SwitchOffAdditionalCollider for the next user of the object.
    if (engine::Collider* extra = additionalCollider.Get())
        extra->SetEnabled(true);
    if (SimpleTelekinesingObject* held = telekinesing.Get())
        if (engine::Collider* own = held->collider.Get())
            own->SetEnabled(true);
    if (engine::TrailRenderer* trail = trailRenderer.Get())
        trail->Clear();
    HideTrail();
    transform().SetLocalScale(glm::vec3(kPooledScale));
}

void EnemyProjectile::ReturnToPool()
{
    // The object's name is the pool's key, so renaming a projectile would break its return.
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->ReturnObject(gameObject(), gameObject().name());
}

} // namespace game
