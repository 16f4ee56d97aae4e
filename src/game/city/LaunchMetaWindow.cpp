/*
 * Offers a visit to the city after a won level and passes control on to either the next level or
 * the city. Show opens the window and closes it at once when CanShow refuses, so Hide is the
 * shared way on to the next level. GoToCity counts the visit, lets the level sequence advance and
 * then launches the city. TakeHandOver stands before both exits, and OnLoadNextScene is raised
 * only when it agrees.
 */
#include "game/city/LaunchMetaWindow.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "game/city/CityProgress.h"
#include "game/city/MetaGameLauncher.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/Saturation.h"
#include "game/remote/RemoteMetaGameConfig.h"

namespace game {

ENGINE_COMPONENT(LaunchMetaWindow)
{
    type.Base<WindowBase>().Field("_goToCityButtons", &LaunchMetaWindow::_goToCityButtons).Field("_noThanksButton", &LaunchMetaWindow::_noThanksButton);
}

void LaunchMetaWindow::StartRun()
{
    regularLevelsPassed_ = 0;
    previousSceneName_ = std::string(GameConstants::PreloadSceneName);
    // The old watch is removed and the flag cleared first, because WatchSceneChanges returns early
    // while the flag is set; a new run thus keeps a single watch.
    if (watchingScenes_)
        engine::SceneManager::sceneUnloaded().Remove(sceneWatch_);
    watchingScenes_ = false;
    WatchSceneChanges();
}

void LaunchMetaWindow::WatchSceneChanges()
{
    if (watchingScenes_)
        return;
    watchingScenes_ = true;
    sceneWatch_ = engine::SceneManager::sceneUnloaded().Add([](const engine::SceneInfo& scene) { previousSceneName_ = scene.name; });
}

void LaunchMetaWindow::Awake()
{
    WindowBase::Awake();
    WatchSceneChanges();
    shownLevel_ = PlayerProgress::CurrentUILevel();
    // The hub is kept so that OnDisable removes the handler from the same one that OnEnable added
    // it to.
    hub_ = Observer::Instance();
    for (const engine::Ref<engine::Button>& handle : _goToCityButtons)
        if (engine::Button* button = handle.Get())
            button->onClick().Add(this, &LaunchMetaWindow::GoToCity);
    if (engine::Button* button = _noThanksButton.Get())
        button->onClick().Add(this, &LaunchMetaWindow::Hide);
    engine::BackKey::Add(Container, {_noThanksButton});
}

void LaunchMetaWindow::OnDestroy()
{
    for (const engine::Ref<engine::Button>& handle : _goToCityButtons)
        if (engine::Button* button = handle.Get())
            button->onClick().Remove(this, &LaunchMetaWindow::GoToCity);
    if (engine::Button* button = _noThanksButton.Get())
        button->onClick().Remove(this, &LaunchMetaWindow::Hide);
}

void LaunchMetaWindow::OnEnable()
{
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Add(this, &LaunchMetaWindow::OnLoadNextScene);
}

void LaunchMetaWindow::OnDisable()
{
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Remove(this, &LaunchMetaWindow::OnLoadNextScene);
}

// True when x lies a whole number of periods, at least one, past a. With a = 3 and d = 2, 5 and 7
// pass, 4 fails on the remainder, and 3 itself fails because its distance is 0. A period of 0
// accepts only a, which also avoids the division by zero.
bool LaunchMetaWindow::IsAPMember(std::int64_t a, std::int64_t d, std::int64_t x)
{
    if (d == 0)
        return x == a;
    const std::int64_t distance = x - a;
    return distance / d > 0 && distance % d == 0;
}

bool LaunchMetaWindow::CanShow() const
{
    const CityProgress* city = CityProgress::Instance();
    return shownLevel_ != 1 && RemoteMetaGameConfig::IsMetaGameEnabled() && city != nullptr && city->IsOpen() && regularLevelsPassed_ > 0 &&
           previousSceneName_ != GameConstants::MetaGameSceneName &&
           IsAPMember(PreferenceKeys::Read(PreferenceKeys::PrefsFirstProgressionMember), PreferenceKeys::Read(PreferenceKeys::PrefsForceLaunchPeriod),
                      shownLevel_);
}

void LaunchMetaWindow::Show()
{
    goingToCity_ = false;
    OpenContainer();
    if (!CanShow())
        Hide();
}

void LaunchMetaWindow::Hide()
{
    CloseContainer();
    if (!TakeHandOver())
        return;
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Raise();
}

void LaunchMetaWindow::GoToCity()
{
    // The flag is tested first, so a second press does not reach TakeHandOver; Show clears it
    // again.
    if (goingToCity_ || !TakeHandOver())
        return;
    goingToCity_ = true;
    const std::int32_t visits = SaturateToInt32(static_cast<std::int64_t>(PreferenceKeys::Read(PreferenceKeys::PrefsCurrentForceLaunchCount)) + 1);
    engine::Prefs::SetInt(PreferenceKeys::PrefsCurrentForceLaunchCount, visits);
    if (visits >= SetFinalPeriodAfterShowWindowCount) {
        engine::Prefs::SetInt(PreferenceKeys::PrefsForceLaunchPeriod, FinalShowWindowPeriod);
        // Moving the first member to this level restarts the count: the next offer falls
        // FinalShowWindowPeriod levels later, as the first member itself does not pass IsAPMember
        // with a period other than 0.
        engine::Prefs::SetInt(PreferenceKeys::PrefsFirstProgressionMember, shownLevel_);
    }
    // The won level is left as any other: the level sequence, the shown number, the gun progress
    // and the road move on. The city's load, asked for last, replaces the next level's.
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Raise();
    CloseContainer();
    MetaGameLauncher::LaunchMetaGame();
}

} // namespace game
