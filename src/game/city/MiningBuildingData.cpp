/*
 * Describes the same five building fields twice: to the type registry, which the asset's data
 * uses, and to the JSON records, which the saved city uses. A new field has to be added to both
 * lists to be known to both.
 */
#include "game/city/MiningBuildingData.h"

#include "engine/data/TypeRegistry.h"
#include "engine/records/JsonRecords.h"

namespace game {

ENGINE_RECORD(MiningBuildingData)
{
    type.Field("buildingName", &MiningBuildingData::buildingName)
        .Field("coinsPerTime", &MiningBuildingData::coinsPerTime)
        .Field("miningMinutes", &MiningBuildingData::miningMinutes)
        .Field("elementalName", &MiningBuildingData::elementalName)
        .Field("buildingIcon", &MiningBuildingData::buildingIcon);
}

ENGINE_ASSET(MiningBuildingDataAsset) { type.Field("data", &MiningBuildingDataAsset::data); }

void DescribeJsonRecord(engine::JsonRecordFields<MiningBuildingData>& fields)
{
    // These names are the keys in saved documents, so renaming one breaks the match with existing
    // saves.
    fields.Field("buildingName", &MiningBuildingData::buildingName)
        .Field("coinsPerTime", &MiningBuildingData::coinsPerTime)
        .Field("miningMinutes", &MiningBuildingData::miningMinutes)
        .Field("elementalName", &MiningBuildingData::elementalName)
        .AssetReference("buildingIcon", &MiningBuildingData::buildingIcon);
}

} // namespace game
