/*
 * Sends a tapped shot from the poison pool through ShotSteps::FireGrowingShot, and registers the
 * inherited effect time and damage on top of StreamGun's fields.
 */
#include "game/player/PoisonGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(PoisonGun)
{
    type.Base<StreamGun>().Field("effectTime", &PoisonGun::effectTime).Field("fullEffectDamage", &PoisonGun::fullEffectDamage);
}

void PoisonGun::Shot(glm::vec3 toPosition) { ShotSteps::FireGrowingShot(*this, GameConstants::PoisonFireShot, toPosition); }

} // namespace game
