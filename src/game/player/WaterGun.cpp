/*
 * Sends a pooled ball of water from the gun's shot start towards the aimed point on a tap; the
 * held attack is inherited. When no shot can be spawned, the tap does nothing.
 */
#include "game/player/WaterGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"
#include "game/player/WaterShot.h"

namespace game {

ENGINE_COMPONENT(WaterGun) { type.Base<StreamGun>().Field("launchVelocity", &WaterGun::launchVelocity); }

void WaterGun::Shot(glm::vec3 toPosition)
{
    const glm::vec3 start = ShotSteps::ShotStart(*this);
    if (WaterShot* shot = ShotSteps::Spawn<WaterShot>(GameConstants::PoolWaterShot, start, ShotSteps::Facing(start, toPosition)))
        shot->Launch(toPosition);
}

} // namespace game
