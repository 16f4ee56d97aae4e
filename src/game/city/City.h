#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class NavMeshSurface;
}

namespace game {

class CityCell;
struct CityCellData;
class CityProgress;
class CityStaticData;

// The city scene's grid: shows every built cell and the one free cell of the run's city, passes
// the cells' selections on, and after each building saves the city and shows it again.
class City : public engine::Behaviour {
public:
    // The ground the elementals walk on; rebuilt with every showing.
    engine::Ref<engine::NavMeshSurface> navMeshSurface;
    // The city of a scene entered without a level before it (a test, the window build's direct
    // start); a run that came through a level uses the launcher's.
    engine::AssetRef<CityStaticData> cityStaticData;

    engine::Event<> OnCityBuild;
    engine::Event<CityCell&> OnCellSelected;
    engine::Event<CityCell&> OnCellDeselected;

    void BuildCity();
    void RebuildCity();

    [[nodiscard]] const std::vector<engine::Ref<CityCell>>& Cells() const { return _cells; }
    [[nodiscard]] CityProgress* Progress() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void ClearCity();
    void ShowCell(const CityCellData& data);
    void OnBuildingBuild(CityCell& cell);
    void PassSelected(CityCell& cell) { OnCellSelected.Raise(cell); }
    void PassDeselected(CityCell& cell) { OnCellDeselected.Raise(cell); }

    std::vector<engine::Ref<CityCell>> _cells;
};

} // namespace game
