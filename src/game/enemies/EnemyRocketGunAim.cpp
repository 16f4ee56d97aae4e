/*
 * Turns the IK container towards the player's position plus aimOffset on each CustomUpdate. Awake
 * looks the player up once, so a target that appears later is not picked up.
 */
#include "game/enemies/EnemyRocketGunAim.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/enemies/Ragdoll.h"
#include "game/player/IPlayerTarget.h"

namespace game {

ENGINE_COMPONENT(EnemyRocketGunAim)
{
    type.Field("aimOffset", &EnemyRocketGunAim::aimOffset)
        .Field("ragdoll", &EnemyRocketGunAim::ragdoll)
        .Field("handsIKAimContainer", &EnemyRocketGunAim::handsIKAimContainer);
}

void EnemyRocketGunAim::Awake() { player_ = engine::FindObjectOfType<IPlayerTarget>(); }

void EnemyRocketGunAim::CustomUpdate()
{
    const IPlayerTarget* target = player_.Get();
    engine::Transform* container = handsIKAimContainer.Get();
    if (target == nullptr || container == nullptr)
        return;
    // Without a ragdoll reference the gunner counts as standing and keeps aiming.
    if (const Ragdoll* body = ragdoll.Get(); body != nullptr && body->IsRagdollActive())
        return;
    container->LookAt(target->Place().position() + aimOffset);
}

} // namespace game
