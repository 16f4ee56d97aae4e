/*
 * Provides the one-time burst that derived shots set off through TryBurst: it raises the event,
 * then pushes the telekinesis targets in range. isExploded ties the calls together. Launch clears
 * it for a new flight, and TryBurst sets it before raising the event, so a handler that leads back
 * into TryBurst gets false.
 */
#include "game/player/BurstingShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/ITelekinesingObject.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(BurstingShot)
{
    type.Base<StraightShot>()
        .Field("pushVelocity", &BurstingShot::pushVelocity)
        .Field("explosionRadius", &BurstingShot::explosionRadius);
}

void BurstingShot::Launch(glm::vec3 target)
{
    isExploded = false;
    SetVelocity(glm::vec3(0.0f));
    StraightShot::Launch(target);
}

bool BurstingShot::TryBurst(glm::vec3 pushOrigin)
{
    if (isExploded)
        return false;
    isExploded = true;
    onExploded_.Raise();
    PushAround(pushOrigin);
    return true;
}

void BurstingShot::PushAround(glm::vec3 pushOrigin) const
{
    const float strength = pushVelocity * GameConstants::DamageMultiplier();
    for (engine::Collider* near : engine::Physics::OverlapSphere(transform().position(), explosionRadius)) {
        ITelekinesingObject* target = ShotSteps::TargetOf<ITelekinesingObject>(near);
        if (target == nullptr)
            continue;
        const glm::vec3 away = ShotSteps::DirectionTo(pushOrigin, near->gameObject().transform().position());
        // A target level with the origin is pushed equally outwards and upwards: with `away` (1,
        // 0, 0) and strength 5 the push is (5, 5, 0).
        ShotSteps::Push(*target, (away + glm::vec3(0.0f, 1.0f, 0.0f)) * strength);
    }
}

} // namespace game
