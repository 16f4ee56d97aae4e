/*
 * Makes the inherited alternating gun fire pooled ValentineShot objects; holding and switching
 * sides are left to the base class.
 */
#include "game/player/ValentineGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/ValentineShot.h"

namespace game {

ENGINE_COMPONENT(ValentineGun) { type.Base<AlternatingShotGun>(); }

void ValentineGun::Shot(glm::vec3 toPosition) { ShotFrom<ValentineShot>(GameConstants::PoolValentineShot, toPosition); }

} // namespace game
