/*
 * Names the JSON members through which the saved city is read and written, so the quoted names
 * must match those in stored documents.
 */
#include "game/city/CityData.h"

#include "engine/records/JsonRecords.h"

namespace game {

void DescribeJsonRecord(engine::JsonRecordFields<CityCellData>& fields)
{
    fields.Field("localPosition", &CityCellData::localPosition).Field("buildingData", &CityCellData::buildingData);
}

void DescribeJsonRecord(engine::JsonRecordFields<CityData>& fields)
{
    fields.Field("currentSize", &CityData::currentSize).Field("cellsData", &CityData::cellsData);
}

} // namespace game
