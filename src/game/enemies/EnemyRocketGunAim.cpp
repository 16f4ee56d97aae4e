#include "game/enemies/EnemyRocketGunAim.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/enemies/Ragdoll.h"
#include "game/player/Player.h"

namespace game {

ENGINE_COMPONENT(EnemyRocketGunAim)
{
    type.Field("aimOffset", &EnemyRocketGunAim::aimOffset)
        .Field("ragdoll", &EnemyRocketGunAim::ragdoll)
        .Field("handsIKAimContainer", &EnemyRocketGunAim::handsIKAimContainer);
}

void EnemyRocketGunAim::Awake() { player = engine::FindObjectOfType<Player>(); }

void EnemyRocketGunAim::CustomUpdate()
{
    const Player* target = player.Get();
    engine::Transform* container = handsIKAimContainer.Get();
    if (target == nullptr || container == nullptr)
        return;
    if (const Ragdoll* body = ragdoll.Get(); body != nullptr && body->IsRagdollActive())
        return;
    container->LookAt(target->transform().position() + aimOffset);
}

} // namespace game
