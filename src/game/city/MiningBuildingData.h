#pragma once

#include <cstdint>
#include <string>

#include "engine/data/Assets.h"
#include "engine/records/JsonRecordFields.h"

namespace game {

// One building type: what it is called (also the pool tag of its template), what it pays and how
// often, and the elemental it brings. A copy is saved in the city document with its cell.
struct MiningBuildingData {
    std::string buildingName; // empty on a free cell
    std::int32_t coinsPerTime = 0;
    std::int32_t miningMinutes = 0;
    std::string elementalName;
    std::string buildingIcon; // a sprite; saved as an object reference and never read back

    [[nodiscard]] bool IsFree() const { return buildingName.empty(); }
    [[nodiscard]] std::int64_t MiningSeconds() const { return static_cast<std::int64_t>(miningMinutes) * 60; }
};

void DescribeJsonRecord(engine::JsonRecordFields<MiningBuildingData>& fields);

// The data of one building type, set on its building-type button.
class MiningBuildingDataAsset : public engine::DataAsset {
public:
    MiningBuildingData data;
};

} // namespace game
