/*
 * Registers the poison receiver's inherited effect under the data name fireEffect.
 */
#include "game/enemies/EnemyPoisioning.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(EnemyPoisioning) { type.Field("fireEffect", &EnemyPoisioning::effect); }

} // namespace game
