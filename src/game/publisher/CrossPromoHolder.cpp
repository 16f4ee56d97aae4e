/*
 * Keeps one holder alive across scene loads and shows or hides its view. Each load drops the old
 * hub, decides whether the view may show in the new scene and subscribes to that scene's hub. From
 * then on the hub's events and the SDK's ready callback lead to SetShown, the one place that
 * touches the view.
 */
#include "game/publisher/CrossPromoHolder.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "platform/Services.h"
#include "platform/publisher/CrossPromoView.h"

namespace game {

ENGINE_COMPONENT(CrossPromoHolder) { type.Field("crossPromoView", &CrossPromoHolder::crossPromoView); }

void CrossPromoHolder::Awake()
{
    // A scene loaded again may bring a second holder. The one already serving stays; the newcomer
    // leaves with serving_ still false, so its OnDestroy removes nothing.
    for (const CrossPromoHolder* other : engine::FindObjectsOfType<CrossPromoHolder>())
        if (other != this && other->serving_) {
            engine::Destroy(&gameObject());
            return;
        }
    serving_ = true;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::SceneManager::sceneLoaded().Add(this, &CrossPromoHolder::OnSceneLoaded);
}

void CrossPromoHolder::OnDestroy()
{
    if (!serving_)
        return;
    UnsubscribeFromHub();
    engine::SceneManager::sceneLoaded().Remove(this, &CrossPromoHolder::OnSceneLoaded);
}

void CrossPromoHolder::OnSceneLoaded(const engine::Scene& scene)
{
    UnsubscribeFromHub();
    // Cleared before the early returns, so a ready callback that arrives in a scene without the
    // view does nothing.
    showsInThisScene_ = false;
    const std::string& name = scene.name();
    if (name == kBootSceneName || name == kMetaGameSceneName) {
        HideCrossPromo();
        return;
    }
    if (PlayerProgress::CurrentUILevel() == 1)
        return;
    showsInThisScene_ = true;
    // Matched by scene, so that a hub belonging to another loaded scene is not taken.
    for (Observer* hub : engine::FindObjectsOfType<Observer>())
        if (hub->gameObject().scene() == &scene) {
            SubscribeTo(*hub);
            break;
        }
    TryShowCrossPromo();
    // Listeners of the publisher SDK are never removed: one for the whole run.
    if (!readyListenerAdded_) {
        readyListenerAdded_ = true;
        platform::Services::Publisher().AddCrossPromoReadyListener([this] { OnCrossPromoReady(); }, this);
    }
}

void CrossPromoHolder::OnCrossPromoReady()
{
    if (showsInThisScene_)
        TryShowCrossPromo();
}

void CrossPromoHolder::SubscribeTo(Observer& hub)
{
    hub_ = &hub;
    hub.OnStartGame.Add(this, &CrossPromoHolder::HideCrossPromo);
    hub.OnNeedDisableCrossPromo.Add(this, &CrossPromoHolder::HideCrossPromo);
    hub.OnNeedEnableCrossPromo.Add(this, &CrossPromoHolder::TryShowCrossPromo);
}

// Does nothing when there is no hub or it has already been destroyed, so it can be called at any
// time, also twice in a row.
void CrossPromoHolder::UnsubscribeFromHub()
{
    Observer* hub = hub_.Get();
    hub_ = nullptr;
    if (hub == nullptr)
        return;
    hub->OnNeedEnableCrossPromo.Remove(this, &CrossPromoHolder::TryShowCrossPromo);
    hub->OnNeedDisableCrossPromo.Remove(this, &CrossPromoHolder::HideCrossPromo);
    hub->OnStartGame.Remove(this, &CrossPromoHolder::HideCrossPromo);
}

// No hub counts as no level being played, so the view is shown.
void CrossPromoHolder::TryShowCrossPromo()
{
    const Observer* hub = hub_.Get();
    SetShown(hub == nullptr || !hub->IsGameLaunched());
}

void CrossPromoHolder::HideCrossPromo() { SetShown(false); }

void CrossPromoHolder::SetShown(bool shown)
{
    if (platform::CrossPromoView* view = crossPromoView.Get())
        view->gameObject().SetActive(shown);
}

} // namespace game
