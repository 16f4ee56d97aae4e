#include "game/enemies/Enemy.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"

namespace game {

ENGINE_COMPONENT(Enemy)
{
    type.Field("lookAtAdditiveHeight", &Enemy::lookAtAdditiveHeight)
        .Field("rewardForKill", &Enemy::rewardForKill)
        .Field("enemyHealth", &Enemy::enemyHealth);
}

void Enemy::Start() { player = engine::FindObjectOfType<PlayerHealth>(); }

} // namespace game
