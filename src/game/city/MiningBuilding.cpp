/*
 * Ties one placed building to its saved mining time: Initialize derives the key from the cell's
 * position, and the timing calls pass that key to MiningProgress.
 */
#include "game/city/MiningBuilding.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/city/CityCellData.h"
#include "game/city/ElementalSpawner.h"
#include "game/city/MiningProgress.h"
#include "game/progression/PlayerWallet.h"

namespace game {

ENGINE_COMPONENT(MiningBuilding) { type.Field("_statusBarPlace", &MiningBuilding::_statusBarPlace); }

void MiningBuilding::Initialize(const CityCellData& cellData)
{
    _data = cellData.buildingData;
    _buildingPrefsKey = MiningProgress::BuildingPrefsKey(cellData.localPosition);
    // A repeated Initialize takes the new data and key but keeps the living elemental, so no
    // second one appears.
    if (_elemental)
        return;
    if (ElementalSpawner* spawner = ElementalSpawner::Instance())
        _elemental = spawner->SpawnElemental(*this);
}

// 5 minutes give 300 seconds; 0 or a negative number gives 60.
std::int64_t MiningBuilding::MiningSeconds() const { return std::max<std::int64_t>(1, _data.miningMinutes) * 60; }

std::int64_t MiningBuilding::MiningSecondsElapsed() const { return MiningProgress::MiningSecondsElapsed(_buildingPrefsKey); }

bool MiningBuilding::IsTimeToTakeCoins() const { return MiningProgress::IsTimeToTakeCoins(_buildingPrefsKey, MiningSeconds()); }

bool MiningBuilding::GetCoins()
{
    // An empty key means Initialize has not run.
    if (_buildingPrefsKey.empty() || !IsTimeToTakeCoins())
        return false;
    // A negative amount pays 0, yet the period still restarts.
    PlayerWallet::IncreaseCurrency(Currency::Money, std::max(0, _data.coinsPerTime));
    MiningProgress::UpdateLastCoinsTakeTime(_buildingPrefsKey);
    return true;
}

} // namespace game
