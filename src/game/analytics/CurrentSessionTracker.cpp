#include "game/analytics/CurrentSessionTracker.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Observer.h"

namespace game {

ENGINE_COMPONENT(CurrentSessionTracker) {}

void CurrentSessionTracker::Start()
{
    // A second boot in the same run (the boot scene loaded again) must not count twice.
    for (const CurrentSessionTracker* other : engine::FindObjectsOfType<CurrentSessionTracker>())
        if (other != this && other->tracking_) {
            engine::Destroy(this);
            return;
        }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    regularLevelsPassed_ = 0;
    previousSceneName_ = kBootSceneName;
    tracking_ = true;
    engine::SceneManager::sceneUnloaded().Add(this, &CurrentSessionTracker::OnSceneUnloaded);
    engine::SceneManager::sceneLoaded().Add(this, &CurrentSessionTracker::OnSceneLoaded);
}

void CurrentSessionTracker::OnDestroy()
{
    if (!tracking_)
        return;
    engine::SceneManager::sceneLoaded().Remove(this, &CurrentSessionTracker::OnSceneLoaded);
    engine::SceneManager::sceneUnloaded().Remove(this, &CurrentSessionTracker::OnSceneUnloaded);
}

void CurrentSessionTracker::OnSceneUnloaded(const engine::SceneInfo& scene) { previousSceneName_ = scene.name; }

void CurrentSessionTracker::OnSceneLoaded(const engine::Scene& scene)
{
    if (scene.name() == kBootSceneName)
        return;
    for (Observer* hub : engine::FindObjectsOfType<Observer>()) {
        if (hub->gameObject().scene() != &scene)
            continue;
        // The handler goes with the scene's hub; it is owned by this object so that it is
        // skipped, should the tracker go first.
        hub->OnLoadNextScene.Add(
            [] {
                if (regularLevelsPassed_ < std::numeric_limits<std::int32_t>::max())
                    ++regularLevelsPassed_;
            },
            this);
        return;
    }
    engine::Log::Warning("CurrentSessionTracker: scene '{}' has no event hub; its next-level requests are not counted", scene.name());
}

} // namespace game
