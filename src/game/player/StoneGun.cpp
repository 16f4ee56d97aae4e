/*
 * Drops a pooled stone from straight above the aimed point and launches it back down at it, so the
 * muzzle has no say in where it starts.
 */
#include "game/player/StoneGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"
#include "game/player/StoneShot.h"

namespace game {

ENGINE_COMPONENT(StoneGun) { type.Base<StreamGun>().Field("launchVelocity", &StoneGun::launchVelocity); }

void StoneGun::Shot(glm::vec3 toPosition)
{
    // An aimed point at height 1.5 starts the stone at 21.5.
    const glm::vec3 start = toPosition + glm::vec3(0.0f, StoneShot::kDropHeight, 0.0f);
    if (StoneShot* shot = ShotSteps::Spawn<StoneShot>(GameConstants::PoolStoneShot, start, ShotSteps::Facing(start, toPosition)))
        shot->Launch(toPosition);
}

} // namespace game
