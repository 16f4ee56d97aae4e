/*
 * Registers the three fields of a shield entry with the type registry, each under its member name.
 */
#include "game/enemies/IgnoreComponents.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(IgnoreComponents)
{
    type.Field("ifIgnoredGun", &IgnoreComponents::ifIgnoredGun)
        .Field("destroyComponent", &IgnoreComponents::destroyComponent)
        .Field("ignoreMaterial", &IgnoreComponents::ignoreMaterial);
}

} // namespace game
