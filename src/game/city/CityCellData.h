#pragma once

#include <glm/glm.hpp>

#include "engine/records/JsonRecordFields.h"
#include "game/city/MiningBuildingData.h"

namespace game {

// One cell of the saved city: where it stands inside the city and what stands on it.
struct CityCellData {
    glm::vec3 localPosition{0.0f};
    MiningBuildingData buildingData; // a free cell holds empty texts and zeros

    [[nodiscard]] bool IsFree() const { return buildingData.IsFree(); }
};

void DescribeJsonRecord(engine::JsonRecordFields<CityCellData>& fields);

} // namespace game
