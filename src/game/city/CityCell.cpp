/*
 * Shows one grid cell and moves it between free, selected and built, keeping Data, the signs and
 * the pooled building object in step. A short tap on a free cell runs SelectCell; SpawnBuilding
 * may then show a preview, which leaves Data alone, and either Build stores the building or
 * DeselectCell takes the preview away. HasBuilding reads Data and not the shown object, so a
 * previewed cell still counts as free.
 */
#include "game/city/CityCell.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/city/CityProgress.h"
#include "game/city/MiningBuilding.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/Visibility.h"

namespace game {

ENGINE_COMPONENT(CityCell)
{
    type.Field("_buildSign", &CityCell::_buildSign).Field("_attentionSign", &CityCell::_attentionSign).Field("_pulsingCircle", &CityCell::_pulsingCircle);
}

void CityCell::Initialize(const CityCellData& data)
{
    Data = data;
    transform().SetLocalPosition(data.localPosition);
    if (data.IsFree())
        SetCellStatus(CellStatus::Free);
    else
        Build(data.buildingData);
}

void CityCell::Build(const MiningBuildingData& data)
{
    // Data is filled before the spawn because building->Initialize reads it. If no object can be
    // shown, the cell still counts as built and OnBuildingBuild is still raised.
    Data.buildingData = data;
    SetCellStatus(CellStatus::BuildingSpawned);
    if (MiningBuilding* building = SpawnBuilding(data.buildingName))
        building->Initialize(Data);
    OnBuildingBuild.Raise(*this);
}

MiningBuilding* CityCell::SpawnBuilding(std::string_view buildingName)
{
    // The old preview or building goes back first, while buildingTag_ still names its pool; a
    // failed spawn therefore leaves the cell empty.
    ClearCell();
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* object = pooler != nullptr ? pooler->SpawnObject(buildingName) : nullptr;
    if (object == nullptr) {
        engine::Log::Error("City cell at ({}, {}): no building \"{}\" to show", Data.localPosition.x, Data.localPosition.z, buildingName);
        return nullptr;
    }
    MiningBuilding* building = object->GetComponent<MiningBuilding>();
    if (building == nullptr) {
        engine::Log::Error("City: the building \"{}\" has no MiningBuilding; it is not shown", buildingName);
        pooler->ReturnObject(*object, buildingName);
        return nullptr;
    }
    object->transform().SetParent(&transform(), false);
    object->transform().SetLocalPosition(glm::vec3(0.0f));
    _building = building;
    buildingTag_ = std::string(buildingName);
    SetShown(_pulsingCircle, false);
    return building;
}

void CityCell::ClearCell()
{
    MiningBuilding* building = _building.Get();
    _building = nullptr;
    if (building == nullptr)
        return;
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->ReturnObject(building->gameObject(), buildingTag_);
}

void CityCell::SelectCell()
{
    // Listeners run before the status changes, so Status() still gives the old value to them;
    // DeselectCell raises its event last instead.
    OnCellSelected.Raise(*this);
    SetCellStatus(CellStatus::Selected);
}

void CityCell::DeselectCell()
{
    // Only a preview is cleared here. After Build the data is no longer free, so the building
    // stays and just the event is raised.
    if (!HasBuilding()) {
        SetCellStatus(CellStatus::Free);
        ClearCell();
    }
    OnCellDeselected.Raise(*this);
}

void CityCell::SetCellStatus(CellStatus status)
{
    status_ = status;
    switch (status) {
    case CellStatus::Free:
        ShowBuildSign(true);
        SetShown(_pulsingCircle, false);
        break;
    case CellStatus::Selected:
        ShowBuildSign(false);
        SetShown(_pulsingCircle, true);
        break;
    case CellStatus::BuildingSpawned:
        // A pooled cell may come back from a free cell's use: a building never carries the sign.
        ShowBuildSign(false);
        SetShown(_pulsingCircle, false);
        break;
    }
}

void CityCell::ShowBuildSign(bool shown)
{
    SetShown(_buildSign, shown);
    const CityProgress* city = CityProgress::Instance();
    // The attention sign needs both a shown build sign and enough money at this moment; it is not
    // updated again until the next status change.
    SetShown(_attentionSign, shown && city != nullptr && city->HasMoneyForNewBuilding());
}

void CityCell::OnPointerDown(const engine::PointerEventData&) { _pointerDownTime = engine::Time::time(); }

void CityCell::OnPointerUp(const engine::PointerEventData&)
{
    if (engine::Time::time() - _pointerDownTime > MaxClickReactionTime || HasBuilding())
        return;
    SelectCell();
}

} // namespace game
