/*
 * Answers the questions other code asks about an enemy by passing them to its health component,
 * and looks up the player once at start.
 */
#include "game/enemies/Enemy.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyHealth.h"

namespace game {

ENGINE_COMPONENT(Enemy)
{
    type.Field("lookAtAdditiveHeight", &Enemy::lookAtAdditiveHeight)
        .Field("rewardForKill", &Enemy::rewardForKill)
        .Field("enemyHealth", &Enemy::enemyHealth);
}

void Enemy::Start() { player_ = engine::FindObjectOfType<IPlayerTarget>(); }

bool Enemy::IsAlive() const
{
    const game::EnemyHealth* health = enemyHealth.Get();
    // A missing health counts as alive here but as not collected below, so such an enemy simply
    // stays in the fight.
    return health == nullptr || health->IsAlive();
}

bool Enemy::IsCollected() const
{
    const game::EnemyHealth* health = enemyHealth.Get();
    return health != nullptr && health->IsCollected();
}

glm::vec3 Enemy::Position() const { return transform().position(); }

} // namespace game
