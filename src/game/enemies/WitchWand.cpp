/*
 * Registers WitchWand as a component on top of AimedSpellGun, with no fields of its own.
 */
#include "game/enemies/WitchWand.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(WitchWand) { type.Base<AimedSpellGun>(); }

} // namespace game
