/*
 * Shows the run's city as pooled cell objects and keeps it in step with the stored progress. Awake
 * makes sure a CityProgress exists, and Start builds the cells from its data. When a cell reports
 * a finished building, the cells' data is written back to the progress and the whole grid is
 * cleared and built anew.
 */
#include "game/city/City.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "game/city/CityCell.h"
#include "game/city/CityProgress.h"
#include "game/city/CityStaticData.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"
#include "game/ui/FightButton.h"

namespace game {

ENGINE_COMPONENT(City) { type.Field("navMeshSurface", &City::navMeshSurface).Field("cityStaticData", &City::cityStaticData); }

void City::Awake()
{
    // The lambda looks the progress up when called and captures nothing, so it does not depend on
    // this city still existing.
    FightButton::SetForceStartLevelSetter([] {
        if (CityProgress* progress = CityProgress::Instance())
            progress->ForceStartLevel = true;
    });
    // Progress that already exists is kept; the static data serves only when there is none.
    if (CityProgress::Instance() != nullptr)
        return;
    if (const CityStaticData* data = cityStaticData.Get()) {
        CityProgress::Create(*data).LoadCityData();
        return;
    }
    engine::Log::Error("City on '{}': no city was made for this run and the city names no static data; it shows nothing", gameObject().name());
}

void City::Start() { BuildCity(); }

CityProgress* City::Progress() const { return CityProgress::Instance(); }

void City::BuildCity()
{
    // This only forgets the handles. Cells still standing must go through ClearCity first, as
    // RebuildCity does.
    _cells.clear();
    const CityProgress* progress = Progress();
    if (progress != nullptr && progress->IsOpen()) {
        bool freeShown = false;
        for (const CityCellData& data : progress->Data().cellsData) {
            if (data.IsFree()) {
                // The second free cell ends the loop: built, free, built, free, built shows the
                // first three.
                if (freeShown)
                    break;
                freeShown = true;
            }
            ShowCell(data);
        }
    }
    // Comes after the cells, so that the mesh is built with them in place.
    if (engine::NavMeshSurface* surface = navMeshSurface.Get())
        surface->BuildNavMesh();
    OnCityBuild.Raise();
}

void City::ShowCell(const CityCellData& data)
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* object = pooler != nullptr ? pooler->SpawnObject(GameConstants::PoolCityCell) : nullptr;
    CityCell* cell = object != nullptr ? object->GetComponent<CityCell>() : nullptr;
    if (cell == nullptr) {
        engine::Log::Error("City on '{}': the \"{}\" pool gives no city cell", gameObject().name(), GameConstants::PoolCityCell);
        return;
    }
    _cells.emplace_back(cell);
    object->transform().SetParent(&transform(), false);
    cell->Initialize(data);
    // Connected after Initialize, so events raised while the cell sets itself up do not reach the
    // city.
    cell->OnCellSelected.Add(this, &City::PassSelected);
    cell->OnCellDeselected.Add(this, &City::PassDeselected);
    cell->OnBuildingBuild.Add(this, &City::OnBuildingBuild);
}

void City::OnBuildingBuild(CityCell&)
{
    std::vector<CityCellData> shown;
    for (const engine::Ref<CityCell>& handle : _cells)
        if (const CityCell* cell = handle.Get())
            shown.push_back(cell->Data);
    // Saved before the rebuild, because BuildCity reads the cells back from the progress.
    if (CityProgress* progress = Progress())
        progress->UpdateCityData(shown);
    RebuildCity();
}

void City::RebuildCity()
{
    ClearCity();
    BuildCity();
}

void City::ClearCity()
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    for (const engine::Ref<CityCell>& handle : _cells) {
        CityCell* cell = handle.Get();
        if (cell == nullptr)
            continue;
        cell->ClearCell();
        // ShowCell connects these again when it takes a cell from the pool, so a cell returned
        // with its handlers could report twice.
        cell->OnCellSelected.Remove(this, &City::PassSelected);
        cell->OnCellDeselected.Remove(this, &City::PassDeselected);
        cell->OnBuildingBuild.Remove(this, &City::OnBuildingBuild);
        if (pooler != nullptr)
            pooler->ReturnObject(cell->gameObject(), GameConstants::PoolCityCell);
    }
    _cells.clear();
}

} // namespace game
