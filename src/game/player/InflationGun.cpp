/*
 * ApplyTo swells the inflatable target behind one hit collider and skips a collider that has none;
 * Shot takes an InflationShot from its pool and launches it at the aimed point.
 */
#include "game/player/InflationGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/enemies/IInflatingObject.h"
#include "game/frame/GameConstants.h"
#include "game/player/InflationShot.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(InflationGun)
{
    type.Base<StreamGun>().Field("inflationStep", &InflationGun::inflationStep).Field("effectTime", &InflationGun::effectTime);
}

void InflationGun::ApplyTo(engine::Collider& hit)
{
    if (IInflatingObject* target = ShotSteps::TargetOf<IInflatingObject>(&hit))
        target->Inflate(inflationStep, effectTime);
}

void InflationGun::Shot(glm::vec3 toPosition)
{
    // Used both as the spawn place and as the origin of the facing, so the shot points along its
    // path.
    const glm::vec3 start = ShotSteps::ShotStart(*this);
    if (InflationShot* shot = ShotSteps::Spawn<InflationShot>(GameConstants::PoolInflationShot, start, ShotSteps::Facing(start, toPosition)))
        shot->Launch(toPosition);
}

} // namespace game
