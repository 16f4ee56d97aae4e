#include "game/progression/SharedGunData.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_ASSET(SharedGunData) { type.Field("gunToGet", &SharedGunData::gunToGet); }

} // namespace game
