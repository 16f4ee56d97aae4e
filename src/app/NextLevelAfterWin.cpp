/*
 * Hooks the win event of the hub found at each scene load and, once the look time has passed,
 * raises the load of the next scene.
 */
#include "app/NextLevelAfterWin.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Observer.h"

namespace app {

NextLevelAfterWin::NextLevelAfterWin()
{
    sceneLoaded_ = engine::SceneManager::sceneLoaded().Add([this](const engine::Scene& scene) { Watch(scene); });
}

NextLevelAfterWin::~NextLevelAfterWin()
{
    engine::SceneManager::sceneLoaded().Remove(sceneLoaded_);
    Unwatch();
}

void NextLevelAfterWin::Watch(const engine::Scene&)
{
    // The old handler goes first, so a hub that outlives a scene load is not hooked twice.
    Unwatch();
    wonAt_ = -1.0;
    hub_ = game::Observer::Instance();
    if (game::Observer* hub = hub_.Get())
        winHandler_ = hub->OnWinLevel.Add([this] { wonAt_ = engine::Time::unscaledTime(); });
}

void NextLevelAfterWin::Unwatch()
{
    if (game::Observer* hub = hub_.Get())
        hub->OnWinLevel.Remove(winHandler_);
    hub_ = nullptr;
}

void NextLevelAfterWin::Update()
{
    if (wonAt_ < 0.0 || engine::Time::unscaledTime() - wonAt_ < kLookSeconds)
        return;
    // Below zero means no win is pending; clearing it before the raise makes one win raise once.
    wonAt_ = -1.0;
    if (game::Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Raise();
}

} // namespace app
