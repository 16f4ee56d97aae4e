#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "game/city/CityCellData.h"

namespace engine {
class GameObject;
}

namespace game {

class MiningBuilding;

enum class CellStatus { Free = 0, Selected = 1, BuildingSpawned = 2 };

// One shown cell of the city grid, from the "CityCell" pool: a free cell that a tap selects and
// that takes a preview and then a building, or a built cell with its building.
class CityCell : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // A touch held longer than this is a drag of the camera, not a selection.
    static constexpr float MaxClickReactionTime = 0.5f;

    engine::Ref<engine::GameObject> _buildSign;
    engine::Ref<engine::GameObject> _attentionSign;
    engine::Ref<engine::GameObject> _pulsingCircle;

    engine::Event<CityCell&> OnCellSelected;
    engine::Event<CityCell&> OnCellDeselected;
    engine::Event<CityCell&> OnBuildingBuild;

    // Keeps the data and stands at its position; a built cell shows its building.
    void Initialize(const CityCellData& data);
    // Puts the building on the cell for good and tells OnBuildingBuild.
    void Build(const MiningBuildingData& data);
    // Shows the building of that name on the cell (a preview until Build); nullptr when no pool
    // holds such a building.
    MiningBuilding* SpawnBuilding(std::string_view buildingName);
    // Gives the building object (or preview) back to its pool.
    void ClearCell();
    void SelectCell();
    void DeselectCell();
    void SetCellStatus(CellStatus status);

    [[nodiscard]] bool HasBuilding() const { return !Data.IsFree(); }
    [[nodiscard]] MiningBuilding* Building() const { return _building.Get(); }
    [[nodiscard]] CellStatus Status() const { return status_; }

    // The cell's saved data; the city copies it back into the document after a building.
    CityCellData Data;

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnPointerUp(const engine::PointerEventData& pointer) override;

private:
    void ShowBuildSign(bool shown);

    engine::Ref<MiningBuilding> _building;
    std::string buildingTag_; // the pool the building object came from
    float _pointerDownTime = 0.0f;
    CellStatus status_ = CellStatus::Free;
};

} // namespace game
