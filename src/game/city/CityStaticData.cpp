#include "game/city/CityStaticData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_ASSET(CityStaticData)
{
    type.Field("distanceBtwnCells", &CityStaticData::distanceBtwnCells)
        .Field("maxCitySize", &CityStaticData::maxCitySize)
        .Field("firstBuildingPrice", &CityStaticData::firstBuildingPrice)
        .Field("priceIncreaseStep", &CityStaticData::priceIncreaseStep);
}

bool CityStaticData::IsUsable() const
{
    // The grid's cells are kept in one list of maxCitySize² entries; past this side the list
    // would no longer be a city anyone builds by hand.
    constexpr std::int32_t kLargestSide = 64;
    const char* fault = nullptr;
    if (!std::isfinite(distanceBtwnCells) || distanceBtwnCells <= 0.0f)
        fault = "distanceBtwnCells must be above 0";
    else if (maxCitySize < 1 || maxCitySize > kLargestSide)
        fault = "maxCitySize must be from 1 to 64";
    else if (firstBuildingPrice < 0 || priceIncreaseStep < 0)
        fault = "firstBuildingPrice and priceIncreaseStep must be at least 0";
    if (fault == nullptr)
        return true;
    engine::Log::Error("City static data '{}': {}; the city stays closed", assetPath(), fault);
    return false;
}

} // namespace game
