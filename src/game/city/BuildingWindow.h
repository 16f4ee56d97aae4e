#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/city/MiningBuildingData.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class BuildButton;
class BuildingButton;
class City;
class CityCell;

// The city's building choice: a selected cell offers the building types, a chosen type stands
// as a preview and can be bought; back deselects, and without a selection leaves the city.
class BuildingWindow : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<BuildButton> _buildButton;
    engine::Ref<engine::GameObject> _buildingButtonsContainer;
    std::vector<engine::Ref<BuildingButton>> _buildingButtons;
    engine::Ref<City> _city;

    [[nodiscard]] CityCell* LastSelectedCell() const { return _lastSelectedCell.Get(); }

    void Back();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCellSelected(CityCell& cell);
    void OnBuildingSelected(const MiningBuildingData& data);
    void OnBuildingBought(const MiningBuildingData& data);
    void HideChoice();

    engine::Ref<CityCell> _lastSelectedCell;
    bool leaving_ = false;
};

} // namespace game
