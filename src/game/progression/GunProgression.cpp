/*
 * Registers a gun table and its steps as loadable data, and reports a negative level count or cost
 * at the field that holds it.
 */
#include "game/progression/GunProgression.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(GunProgressionStep)
{
    type.Field("sharedGunData", &GunProgressionStep::sharedGunData)
        .Field("levelsCountToGet", &GunProgressionStep::levelsCountToGet)
        .Field("cost", &GunProgressionStep::cost)
        .Check([](const GunProgressionStep& step, engine::LoadContext& context) {
            if (step.levelsCountToGet < 0)
                context.FailAt("levelsCountToGet", fmt::format("{} levels to get a gun is negative", step.levelsCountToGet));
            if (step.cost < 0)
                context.FailAt("cost", fmt::format("a cost of {} is negative", step.cost));
        });
}

ENGINE_ASSET(GunProgression) { type.Field("steps", &GunProgression::steps); }

// A step whose sharedGunData resolves to nothing yields an empty optional, so callers must test
// the result before using it as a gun.
std::optional<GunType> GunProgressionStep::Gun() const
{
    if (const SharedGunData* data = sharedGunData.Get())
        return data->gunToGet;
    return std::nullopt;
}

} // namespace game
