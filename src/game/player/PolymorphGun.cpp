/*
 * Fires by handing the polymorph pool's tag and the target position to the inherited ShotFrom,
 * typed to PolymorphShot.
 */
#include "game/player/PolymorphGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/PolymorphShot.h"

namespace game {

ENGINE_COMPONENT(PolymorphGun) { type.Base<AlternatingShotGun>(); }

void PolymorphGun::Shot(glm::vec3 toPosition) { ShotFrom<PolymorphShot>(GameConstants::PoolPolymorphShot, toPosition); }

} // namespace game
