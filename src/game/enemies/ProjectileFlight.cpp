/*
 * Helpers without state of their own for projectiles that live in a pool. Start sets trail and
 * velocity for a launch, Reset undoes what a flight or a telekinesis hold changed, and
 * ReturnToPool hands the object back. Body, trail, extra collider and telekinesis part may each be
 * null and are then skipped.
 */
#include "game/enemies/ProjectileFlight.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"
#include "game/player/PlayerHealth.h"

namespace game {

void ProjectileFlight::Start(engine::GameObject& projectile, engine::Rigidbody* body, engine::TrailRenderer* trail, float speed)
{
    // Points left from the last flight are dropped before the trail is shown again, or it could
    // draw a streak from there to the new launch point.
    if (trail != nullptr) {
        trail->Clear();
        trail->SetEnabled(true);
        trail->SetEmitting(true);
    }
    if (body != nullptr)
        body->SetVelocity(projectile.transform().forward() * speed);
}

void ProjectileFlight::HideTrail(engine::TrailRenderer* trail)
{
    if (trail != nullptr)
        trail->SetEnabled(false);
}

void ProjectileFlight::Reset(engine::GameObject& projectile, engine::Rigidbody* body, engine::TrailRenderer* trail,
                             engine::Collider* additionalCollider, SimpleTelekinesingObject* telekinesing)
{
    if (body != nullptr) {
        // A projectile that expired while telekinesis held it must not come back held.
        body->SetKinematic(false);
        body->SetUseGravity(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (additionalCollider != nullptr)
        additionalCollider->SetEnabled(true);
    // The projectile's own collider is reached through its telekinesis part; without that part it
    // is left as it is.
    if (telekinesing != nullptr)
        if (engine::Collider* own = telekinesing->collider.Get())
            own->SetEnabled(true);
    if (trail != nullptr)
        trail->Clear();
    HideTrail(trail);
    projectile.transform().SetLocalScale(glm::vec3(kPooledScale));
}

PlayerHealth* ProjectileFlight::PlayerOf(engine::Collider& other)
{
    // Only the body tagged as the player's counts: what the player holds hangs below the same
    // object. The health sits on the player's object, above its body.
    const engine::Rigidbody* body = other.attachedRigidbody();
    // A collider without a body stands for itself. The tag may sit on the body's object or on the
    // collider's, but the search for the health starts at the body's object and can still find
    // none.
    const engine::GameObject& touched = body != nullptr ? body->gameObject() : other.gameObject();
    if (!touched.CompareTag(GameConstants::TagPlayer) && !other.gameObject().CompareTag(GameConstants::TagPlayer))
        return nullptr;
    return touched.GetComponentInParent<PlayerHealth>();
}

std::uint64_t ProjectileFlight::HandOut(const engine::GameObject& projectile)
{
    // Without a pooler the answer is 0, the same as for a projectile that is not out.
    const ObjectPooler* pooler = ObjectPooler::Instance();
    return pooler != nullptr ? pooler->HandOutSerial(projectile) : 0;
}

void ProjectileFlight::ReturnToPool(engine::GameObject& projectile)
{
    // The object's name is the pool's key, so a projectile renamed during play would no longer
    // match its pool.
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->ReturnObject(projectile, projectile.name());
}

} // namespace game
