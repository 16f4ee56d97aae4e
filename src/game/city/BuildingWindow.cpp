/*
 * Links the city's cells, the building type buttons and the buy button into one flow around the
 * last selected cell. Selecting a cell opens the type buttons, choosing a type shows the buy
 * button and a preview on the cell, and a purchase builds there and closes the choice. The
 * remembered cell also decides what Back does.
 */
#include "game/city/BuildingWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/city/BuildButton.h"
#include "game/city/BuildingButton.h"
#include "game/city/City.h"
#include "game/city/CityCell.h"
#include "game/frame/LevelManager.h"

namespace game {

ENGINE_COMPONENT(BuildingWindow)
{
    type.Field("_backButton", &BuildingWindow::_backButton)
        .Field("_buildButton", &BuildingWindow::_buildButton)
        .Field("_buildingButtonsContainer", &BuildingWindow::_buildingButtonsContainer)
        .Field("_buildingButtons", &BuildingWindow::_buildingButtons)
        .Field("_city", &BuildingWindow::_city);
}

void BuildingWindow::Awake()
{
    if (City* city = _city.Get())
        city->OnCellSelected.Add(this, &BuildingWindow::OnCellSelected);
    else
        engine::Log::Error("BuildingWindow on '{}' has no city; nothing can be built", gameObject().name());
    for (const engine::Ref<BuildingButton>& handle : _buildingButtons)
        if (BuildingButton* button = handle.Get())
            button->OnBuildingSelected.Add(this, &BuildingWindow::OnBuildingSelected);
    if (BuildButton* build = _buildButton.Get())
        build->OnBuildingBought.Add(this, &BuildingWindow::OnBuildingBought);
    if (engine::Button* back = _backButton.Get())
        back->onClick().Add(this, &BuildingWindow::Back);
    // The choice starts hidden and opens with the first selected cell.
    HideChoice();
}

void BuildingWindow::OnDestroy()
{
    if (City* city = _city.Get())
        city->OnCellSelected.Remove(this, &BuildingWindow::OnCellSelected);
    for (const engine::Ref<BuildingButton>& handle : _buildingButtons)
        if (BuildingButton* button = handle.Get())
            button->OnBuildingSelected.Remove(this, &BuildingWindow::OnBuildingSelected);
    if (BuildButton* build = _buildButton.Get())
        build->OnBuildingBought.Remove(this, &BuildingWindow::OnBuildingBought);
    if (engine::Button* back = _backButton.Get())
        back->onClick().Remove(this, &BuildingWindow::Back);
}

void BuildingWindow::OnCellSelected(CityCell& cell)
{
    _lastSelectedCell = &cell;
    if (engine::GameObject* container = _buildingButtonsContainer.Get())
        container->SetActive(true);
}

void BuildingWindow::OnBuildingSelected(const MiningBuildingData& data)
{
    CityCell* cell = _lastSelectedCell.Get();
    // A type means nothing without a cell to put it on, so the press is ignored.
    if (cell == nullptr)
        return;
    if (BuildButton* build = _buildButton.Get()) {
        build->gameObject().SetActive(true);
        build->ShowPurchaseState(data);
    }
    // Only the preview: the cell gets its real building in OnBuildingBought, once it is paid for.
    cell->SpawnBuilding(data.buildingName);
}

void BuildingWindow::OnBuildingBought(const MiningBuildingData& data)
{
    CityCell* cell = _lastSelectedCell.Get();
    // The selection is dropped and the choice closed before Build, because a finished building
    // makes City clear its cells and return them to the pool. The local pointer keeps the cell at
    // hand for the call.
    _lastSelectedCell = nullptr;
    HideChoice();
    if (cell != nullptr)
        cell->Build(data);
}

void BuildingWindow::Back()
{
    if (CityCell* cell = _lastSelectedCell.Get()) {
        // Cleared first, so code that runs during the deselection already finds no selected cell.
        _lastSelectedCell = nullptr;
        cell->DeselectCell();
        HideChoice();
        return;
    }
    if (leaving_)
        return;
    const LevelManager* levels = LevelManager::Instance();
    const std::string scene = levels != nullptr ? levels->NextSceneName() : std::string();
    // Without a next scene the press does nothing, and since leaving_ is not yet set, a later
    // press can try again.
    if (scene.empty())
        return;
    // Stays set, so further presses do not ask for the scene a second time.
    leaving_ = true;
    engine::SceneManager::LoadScene(scene);
}

void BuildingWindow::HideChoice()
{
    if (BuildButton* build = _buildButton.Get())
        build->gameObject().SetActive(false);
    if (engine::GameObject* container = _buildingButtonsContainer.Get())
        container->SetActive(false);
}

} // namespace game
