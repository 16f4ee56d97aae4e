/*
 * Leaves the held attack to the base template and answers a tap with a growing shot from the fire
 * pool.
 */
#include "game/player/FireGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(FireGun)
{
    type.Base<StreamGun>().Field("effectTime", &FireGun::effectTime).Field("fullEffectDamage", &FireGun::fullEffectDamage);
}

void FireGun::Shot(glm::vec3 toPosition) { ShotSteps::FireGrowingShot(*this, GameConstants::PoolFireShot, toPosition); }

} // namespace game
