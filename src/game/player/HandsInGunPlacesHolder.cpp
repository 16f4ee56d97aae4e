/*
 * Registers the two hand placement objects as fields of the component, under their member names.
 */
#include "game/player/HandsInGunPlacesHolder.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(HandsInGunPlacesHolder)
{
    type.Field("idlePosition", &HandsInGunPlacesHolder::idlePosition).Field("actionPosition", &HandsInGunPlacesHolder::actionPosition);
}

} // namespace game
