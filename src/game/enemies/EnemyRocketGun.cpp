/*
 * Passes the registered rocketName to LaunchFrom on each Fire and adds no other firing logic.
 */
#include "game/enemies/EnemyRocketGun.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(EnemyRocketGun) { type.Base<EnemyGun>().Field("rocketName", &EnemyRocketGun::rocketName); }

void EnemyRocketGun::Fire() { LaunchFrom(rocketName); }

} // namespace game
