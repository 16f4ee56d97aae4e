/*
 * Registers EnemyFiring and loads its inherited effect from "fireEffect".
 */
#include "game/enemies/EnemyFiring.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(EnemyFiring) { type.Field("fireEffect", &EnemyFiring::effect); }

} // namespace game
