#include "game/progression/GunProgression.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(GunProgressionStep)
{
    type.Field("sharedGunData", &GunProgressionStep::sharedGunData)
        .Field("levelsCountToGet", &GunProgressionStep::levelsCountToGet)
        .Field("cost", &GunProgressionStep::cost);
}

ENGINE_ASSET(GunProgression) { type.Field("steps", &GunProgression::steps); }

std::optional<GunType> GunProgressionStep::Gun() const
{
    if (const SharedGunData* data = sharedGunData.Get())
        return data->gunToGet;
    return std::nullopt;
}

} // namespace game
