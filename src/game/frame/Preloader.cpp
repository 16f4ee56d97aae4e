/*
 * Counts the launch, then listens for readiness; both callbacks lead to OnPublisherReady, so a
 * publisher that answers and one that never does take the same road. That starts two sequences
 * joined only by loadingOperation: LoadLevel creates it with activation held back, and Activate
 * polls for it and lets the scene in.
 */
#include "game/frame/Preloader.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/LevelManager.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/DailyReward.h"

namespace game {

ENGINE_COMPONENT(Preloader)
{
    type.Field("levelManager", &Preloader::levelManager).Field("readinessTimeoutSeconds", &Preloader::readinessTimeoutSeconds);
}

namespace {
constexpr float kLoadDelaySeconds = 1.0f;
constexpr float kActivationRetrySeconds = 1.0f;
} // namespace

void Preloader::Awake()
{
    // A negative count from an edited store counts as none.
    const int launches = std::max(0, PreferenceKeys::Read(GameConstants::PrefsAppLaunchesCount));
    // The count sticks at INT32_MAX, where adding 1 would overflow; a stored -3 was raised to 0
    // above and is written as 1.
    engine::Prefs::SetInt(GameConstants::PrefsAppLaunchesCount, launches == INT32_MAX ? launches : launches + 1);
    DailyReward::ForgetShownThisRun();
    readiness_.Listen(*this, "Preloader", readinessTimeoutSeconds, [this] { OnPublisherReady(); }, [this] { OnPublisherReady(); });
}

void Preloader::OnPublisherReady()
{
    // Readiness is a one-time occasion: a second call must not start a second load.
    if (readyHandled_)
        return;
    readyHandled_ = true;
    StartSequence(LoadLevel());
    StartSequence(Activate());
}

engine::Sequence Preloader::LoadLevel()
{
    co_await engine::Wait::Seconds(kLoadDelaySeconds);
    LevelManager* manager = levelManager.Get();
    if (manager == nullptr) {
        engine::Log::Error("Preloader '{}' has no level manager; no level can be loaded", name());
        co_return;
    }
    const std::string scene = manager->NextSceneName();
    if (scene.empty())
        co_return;
    loadingOperation = engine::SceneManager::LoadSceneAsync(scene);
    loadingOperation->allowSceneActivation = false;
}

engine::Sequence Preloader::Activate()
{
    // The first pass finds nothing to activate, since LoadLevel waits before it creates the
    // operation; each miss starts a fresh Activate a second later.
    if (loadingOperation) {
        loadingOperation->allowSceneActivation = true;
        co_await engine::Wait::NextFrame();
        co_return;
    }
    co_await engine::Wait::Seconds(kActivationRetrySeconds);
    ActivateGeneralGameScene();
}

void Preloader::ActivateGeneralGameScene() { StartSequence(Activate()); }

} // namespace game
