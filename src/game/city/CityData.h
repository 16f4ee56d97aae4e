#pragma once

#include <cstdint>
#include <vector>

#include "engine/records/JsonRecordFields.h"
#include "game/city/CityCellData.h"

namespace game {

// The saved city: the side n of its square grid and its n² cells, (0, 0) first and every growth
// appended behind, built cells before free ones.
struct CityData {
    std::int32_t currentSize = 1;
    std::vector<CityCellData> cellsData;
};

void DescribeJsonRecord(engine::JsonRecordFields<CityData>& fields);

} // namespace game
