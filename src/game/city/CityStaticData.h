#pragma once

#include <cstdint>

#include "engine/data/Assets.h"

namespace game {

// The city's fixed tuning: the grid's spacing and largest side, and what buildings cost.
class CityStaticData : public engine::DataAsset {
public:
    float distanceBtwnCells = 4.0f;
    std::int32_t maxCitySize = 5;
    std::int32_t firstBuildingPrice = 100;
    std::int32_t priceIncreaseStep = 50;

    // Spacing above 0, a side of at least 1 and prices of at least 0. Data that fails this keeps
    // the city closed: a city built on it could not be drawn or paid for sensibly.
    [[nodiscard]] bool IsUsable() const;
};

} // namespace game
