/*
 * Keeps one pooled status bar for each city cell that shows a building. Awake subscribes to the
 * city's build event, the sole trigger for making bars: when it is raised, the previous set goes
 * back to the pool and a new set is spawned, parented here and tied to its buildings. A bar has to
 * be in the list for the next pass to return it.
 */
#include "game/city/MiningStatusBarsHolder.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/city/City.h"
#include "game/city/CityCell.h"
#include "game/city/MiningBuilding.h"
#include "game/city/MiningStatusBar.h"
#include "game/frame/ObjectPooler.h"
#include "game/ui/MoneyViewer.h"

namespace game {

ENGINE_COMPONENT(MiningStatusBarsHolder)
{
    type.Field("_useBarsScaling", &MiningStatusBarsHolder::_useBarsScaling)
        .Field("_scaleByWidth", &MiningStatusBarsHolder::_scaleByWidth)
        .Field("_moneyViewer", &MiningStatusBarsHolder::_moneyViewer)
        .Field("_canvasScaler", &MiningStatusBarsHolder::_canvasScaler)
        .Field("_city", &MiningStatusBarsHolder::_city);
}

void MiningStatusBarsHolder::Awake()
{
    // A build event raised before this subscription makes no bars; they wait for the next one.
    if (City* city = _city.Get())
        city->OnCityBuild.Add(this, &MiningStatusBarsHolder::MakeBars);
    else
        engine::Log::Error("MiningStatusBarsHolder on '{}' has no city; no status bars are shown", gameObject().name());
}

void MiningStatusBarsHolder::OnDestroy()
{
    if (City* city = _city.Get())
        city->OnCityBuild.Remove(this, &MiningStatusBarsHolder::MakeBars);
}

void MiningStatusBarsHolder::MakeBars()
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    // Old bars go back before new ones are spawned, so the pool can hand out the same objects
    // again in this pass.
    for (const engine::Ref<MiningStatusBar>& bar : _statusBars)
        if (MiningStatusBar* shown = bar.Get(); shown != nullptr && pooler != nullptr)
            pooler->ReturnObject(shown->gameObject(), PoolMiningStatusBar);
    _statusBars.clear();
    const City* city = _city.Get();
    if (city == nullptr)
        return;
    for (const engine::Ref<CityCell>& cell : city->Cells())
        if (const CityCell* shown = cell.Get(); shown != nullptr && shown->Building() != nullptr && shown->HasBuilding())
            MakeBar(*shown->Building());
}

void MiningStatusBarsHolder::MakeBar(MiningBuilding& building)
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* object = pooler != nullptr ? pooler->SpawnObject(PoolMiningStatusBar) : nullptr;
    MiningStatusBar* bar = object != nullptr ? object->GetComponent<MiningStatusBar>() : nullptr;
    if (bar == nullptr) {
        engine::Log::Error("MiningStatusBarsHolder on '{}': the \"{}\" pool gives no status bar", gameObject().name(), PoolMiningStatusBar);
        return;
    }
    object->transform().SetParent(&transform(), false);
    // Written in both cases, so a reused bar cannot keep a scale from an earlier use.
    object->transform().SetLocalScale(glm::vec3(_useBarsScaling ? BarScale() : 1.0f));
    bar->Initialize(_moneyViewer.Get(), building);
    _statusBars.emplace_back(bar);
}

// With a reference width of 1080 and a screen 1440 wide, the ratio is 1.333 and the scale 0.667. A
// ratio of zero counts as 1 and gives 0.5.
float MiningStatusBarsHolder::BarScale() const
{
    const engine::Canvas* canvas = _canvasScaler.Get();
    const glm::vec2 reference = canvas != nullptr ? canvas->referenceResolution() : glm::vec2(1080.0f, 1920.0f);
    const glm::vec2 screen = engine::Screen::size();
    const float ratio = _scaleByWidth ? screen.x / reference.x : screen.y / reference.y;
    return 0.5f * (ratio > 0.0f ? ratio : 1.0f);
}

} // namespace game
