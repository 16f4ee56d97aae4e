/*
 * Registers CupidBow on top of AimedSpellGun, adding no data fields.
 */
#include "game/enemies/CupidBow.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(CupidBow) { type.Base<AimedSpellGun>(); }

} // namespace game
