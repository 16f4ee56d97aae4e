#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/city/MiningBuildingData.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct CityCellData;

// A building of the city: it has money ready once its period of wall-clock time has passed since
// the last collection, and brings one elemental.
class MiningBuilding : public engine::Behaviour {
public:
    // Where the building's status bar floats.
    engine::Ref<engine::Transform> _statusBarPlace;

    void Initialize(const CityCellData& cellData);
    // Pays coinsPerTime and starts the next period; does nothing before the period has passed,
    // so one period pays once however the call comes.
    bool GetCoins();
    [[nodiscard]] bool IsTimeToTakeCoins() const;
    [[nodiscard]] std::int64_t MiningSecondsElapsed() const;
    // The period in seconds, at least one minute.
    [[nodiscard]] std::int64_t MiningSeconds() const;

    [[nodiscard]] const engine::Transform* StatusBarPlace() const { return _statusBarPlace.Get(); }
    [[nodiscard]] const MiningBuildingData& Data() const { return _data; }
    [[nodiscard]] const std::string& BuildingPrefsKey() const { return _buildingPrefsKey; }
    [[nodiscard]] engine::GameObject* Elemental() const { return _elemental.Get(); }

private:
    MiningBuildingData _data;
    std::string _buildingPrefsKey;
    engine::Ref<engine::GameObject> _elemental;
};

} // namespace game
