/*
 * Sends the tap attack through the shared growing-shot steps with the ice shot's own constant, and
 * registers the gun's effect values.
 */
#include "game/player/IceGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(IceGun)
{
    type.Base<StreamGun>().Field("effectTime", &IceGun::effectTime).Field("fullEffectDamage", &IceGun::fullEffectDamage);
}

void IceGun::Shot(glm::vec3 toPosition) { ShotSteps::FireGrowingShot(*this, GameConstants::IceFireShot, toPosition); }

} // namespace game
