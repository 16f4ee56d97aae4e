/*
 * Decides at level start whether the city button appears, and keeps it in step with the hub's
 * events afterwards. Start first deals with a forced start, then hides the launcher at the first
 * level, with the city switched off remotely, or with no open city. Otherwise it subscribes to the
 * hub and the button, after which money changes refresh the signs, and game start and the shop
 * hide or show the launcher.
 */
#include "game/city/MetaGameLauncher.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/city/CityProgress.h"
#include "game/city/CityStaticData.h"
#include "game/city/MetaGameStatus.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "game/remote/RemoteMetaGameConfig.h"

namespace game {

ENGINE_COMPONENT(MetaGameLauncher)
{
    type.Field("_cityStaticData", &MetaGameLauncher::_cityStaticData)
        .Field("_metaGameStatus", &MetaGameLauncher::_metaGameStatus)
        .Field("_launchButton", &MetaGameLauncher::_launchButton);
}

void MetaGameLauncher::LaunchMetaGame() { engine::SceneManager::LoadScene(std::string(GameConstants::MetaGameSceneName)); }

void MetaGameLauncher::Launch()
{
    // One launcher loads the city once: further clicks before the scene is replaced do nothing.
    if (launched_)
        return;
    launched_ = true;
    LaunchMetaGame();
}

void MetaGameLauncher::Start()
{
    CityProgress* city = CityProgress::Instance();
    // The flag belongs to the visit that set it, whatever this level shows.
    const bool forceStart = city != nullptr && city->ForceStartLevel;
    // Cleared before any early return below, so one visit forces one start at most.
    if (city != nullptr)
        city->ForceStartLevel = false;
    // Queued ahead of the checks, so the level starts even when the button ends up hidden.
    if (forceStart)
        StartSequence(StartLevelNextFrame());

    if (PlayerProgress::CurrentUILevel() == 1 || !RemoteMetaGameConfig::IsMetaGameEnabled()) {
        HideLauncher();
        return;
    }
    // Created and loaded only if no instance exists yet; an existing one keeps its state.
    if (city == nullptr) {
        if (const CityStaticData* data = _cityStaticData.Get()) {
            city = &CityProgress::Create(*data);
            city->LoadCityData();
        } else {
            engine::Log::Error("MetaGameLauncher on '{}' names no city static data; the city stays closed", gameObject().name());
        }
    }
    // Covers both a city that could not be made and one that is not open yet.
    if (city == nullptr || !city->IsOpen()) {
        HideLauncher();
        return;
    }
    // Kept as a handle so that OnDestroy unsubscribes from the same hub. It stays empty when Start
    // returned early, and OnDestroy then skips the hub.
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnMoneyChanged.Add(this, &MetaGameLauncher::UpdateStatus);
        hub->OnStartGame.Add(this, &MetaGameLauncher::HideLauncher);
        hub->OnShopOpened.Add(this, &MetaGameLauncher::HideLauncher);
        hub->OnShopClosed.Add(this, &MetaGameLauncher::ShowLauncher);
    }
    if (engine::Button* button = _launchButton.Get())
        button->onClick().Add(this, &MetaGameLauncher::Launch);
    // The signs need a first state, as the money event comes only with a change.
    UpdateStatus();
}

void MetaGameLauncher::OnDestroy()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnMoneyChanged.Remove(this, &MetaGameLauncher::UpdateStatus);
        hub->OnStartGame.Remove(this, &MetaGameLauncher::HideLauncher);
        hub->OnShopOpened.Remove(this, &MetaGameLauncher::HideLauncher);
        hub->OnShopClosed.Remove(this, &MetaGameLauncher::ShowLauncher);
    }
    if (engine::Button* button = _launchButton.Get())
        button->onClick().Remove(this, &MetaGameLauncher::Launch);
}

engine::Sequence MetaGameLauncher::StartLevelNextFrame()
{
    co_await engine::Wait::NextFrame();
    // Asks for the hub afresh because hub_ is unset when Start returned early. The launched check
    // keeps a game that began during the waited frame from being started twice. Raising the event
    // also hides the launcher if it has subscribed.
    if (Observer* hub = Observer::Instance(); hub != nullptr && !hub->IsGameLaunched())
        hub->OnStartGame.Raise();
}

void MetaGameLauncher::UpdateStatus()
{
    if (MetaGameStatus* status = _metaGameStatus.Get())
        status->UpdateStatus();
}

void MetaGameLauncher::HideLauncher()
{
    // The launcher's own object stays active for its forced start: only the button goes.
    if (engine::Button* button = _launchButton.Get())
        button->gameObject().SetActive(false);
    if (MetaGameStatus* status = _metaGameStatus.Get())
        status->gameObject().SetActive(false);
}

void MetaGameLauncher::ShowLauncher()
{
    if (engine::Button* button = _launchButton.Get())
        button->gameObject().SetActive(true);
    if (MetaGameStatus* status = _metaGameStatus.Get()) {
        status->gameObject().SetActive(true);
        // Mined coins become ready by the clock, with no event here, so the signs are worked out
        // again on return from the shop.
        status->UpdateStatus();
    }
}

} // namespace game
