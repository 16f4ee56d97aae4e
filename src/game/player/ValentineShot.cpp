/*
 * Ends its flight on the first enemy or enemy projectile it touches, and passes through anything
 * else until the flight timer runs out. Parents are searched too, so a touch on a child collider
 * counts.
 */
#include "game/player/ValentineShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyValentining.h"
#include "game/enemies/IProjectile.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(ValentineShot) { type.Base<StraightShot>(); }

void ValentineShot::OnTriggerEnter(engine::Collider& other)
{
    engine::GameObject& body = other.gameObject();
    if (EnemyValentining* charmed = body.GetComponentInParent<EnemyValentining>()) {
        charmed->Valentine();
        Return();
        return;
    }
    if (body.GetComponentInParent<IProjectile>() != nullptr) {
        body.SetActive(false);
        if (ObjectPooler* pooler = ObjectPooler::Instance())
            pooler->SpawnObject(GameConstants::PoolFirework, transform().position());
        Return();
    }
}

// Return calls this just before pooling, so no tween runs on into the next flight.
void ValentineShot::OnReturned() { engine::Tweens::Kill(gameObject()); }

} // namespace game
