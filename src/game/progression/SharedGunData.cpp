/*
 * Ties the shared gun asset's three data names to its members in the registry.
 */
#include "game/progression/SharedGunData.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_ASSET(SharedGunData)
{
    type.Field("gunToGet", &SharedGunData::gunToGet).Field("icon", &SharedGunData::icon).Field("buttonIcon", &SharedGunData::buttonIcon);
}

} // namespace game
