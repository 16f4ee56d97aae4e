/*
 * Registers EnemyFreezing, whose inherited effect also loads from "fireEffect".
 */
#include "game/enemies/EnemyFreezing.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(EnemyFreezing) { type.Field("fireEffect", &EnemyFreezing::effect); }

} // namespace game
