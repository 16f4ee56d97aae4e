/*
 * Gathers the game's events in one object and guards those that end or pause a level. A win or
 * loss passes only while isGameLaunched_ is set, which happens when OnStartGame is raised or a gun
 * selection ends. Pauses are recorded per owner in GamePause, and the hub compares its state
 * around each change to decide whether to raise a pause event.
 */
#include "game/frame/Observer.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sequence/Sequence.h"
#include "game/frame/GamePause.h"

namespace game {

ENGINE_COMPONENT(Observer) {}

namespace {

template <typename... Args>
void AddSilentDefault(engine::Event<Args...>& event)
{
    event.Add([](Args...) {});
}

// The lambda keeps only the pointer, so name has to outlive the event, as a string literal does.
void AddLoggingDefault(engine::Event<>& event, const char* name)
{
    event.Add([name] { engine::Log::Info(name); });
}

engine::Sequence AfterRealSeconds(float delay, Observer& hub, void (Observer::*call)())
{
    co_await engine::Wait::RealSeconds(delay);
    (hub.*call)();
}

} // namespace

Observer::Observer()
{
    AddSilentDefault(OnStartGame);
    AddSilentDefault(OnLoseLevel);
    AddSilentDefault(OnWinLevel);
    AddSilentDefault(OnLoadNextScene);
    AddSilentDefault(OnRestartScene);
    AddSilentDefault(OnPointStarted);
    AddSilentDefault(OnPointPassed);
    AddSilentDefault(OnPlayerDamaged);
    AddSilentDefault(OnPlayerRecovering);
    AddSilentDefault(OnHoldAttack);
    AddSilentDefault(OnTapAttack);
    AddSilentDefault(OnChangeHandSkin);
    AddSilentDefault(OnChangeGun);
    AddSilentDefault(OnPlayerUnlockedHandsSkin);
    AddSilentDefault(OnFullProgressGun);
    AddSilentDefault(OnPlayerUnlockedGun);
    AddSilentDefault(OnPlayerSelectedHandsSkin);
    AddSilentDefault(OnPlayerSelectedGun);
    AddSilentDefault(OnEnemyDefeated);
    AddSilentDefault(OnMoneyChanged);
    AddLoggingDefault(OnChestKeyReceived, "OnChestKeyReceived");
    AddLoggingDefault(OnChestKeyUsed, "OnChestKeyUsed");
    AddLoggingDefault(OnNeedDisableCrossPromo, "OnNeedDisableCrossPromo");
    AddLoggingDefault(OnNeedEnableCrossPromo, "OnNeedEnableCrossPromo");
    AddSilentDefault(OnShopOpened);
    AddSilentDefault(OnShopClosed);
    AddSilentDefault(OnUpgradeButtonClicked);
    AddSilentDefault(OnSoundsSettingsChanged);
    AddSilentDefault(onGamePaused_);
    AddSilentDefault(onGameResumed_);
}

void Observer::Start() { OnStartGame.Add(this, &Observer::MarkLaunched); }

void Observer::CallOnWinLevel()
{
    if (!isGameLaunched_)
        return;
    // Cleared before raising, so a handler that calls either ending has no further effect.
    isGameLaunched_ = false;
    OnWinLevel.Raise();
}

void Observer::CallOnLoseLevel()
{
    if (!isGameLaunched_)
        return;
    isGameLaunched_ = false;
    OnLoseLevel.Raise();
}

void Observer::CallOnWinLevel(float delay)
{
    // The level flag is checked when the wait ends, not now: a loss during the delay cancels this
    // win. The cast picks the overload without arguments.
    StartSequence(AfterRealSeconds(delay, *this, static_cast<void (Observer::*)()>(&Observer::CallOnWinLevel)));
}

void Observer::CallOnLoseLevel(float delay)
{
    StartSequence(AfterRealSeconds(delay, *this, static_cast<void (Observer::*)()>(&Observer::CallOnLoseLevel)));
}

void Observer::PauseGame() { PauseGame(*this); }

void Observer::ResumeGame() { ResumeGame(*this); }

void Observer::PauseGame(const engine::Object& owner)
{
    // Has to be read before Hold adds this owner's own pause.
    const bool wasPaused = GamePause::AnyHolds(PauseKind::Pause);
    GamePause::Hold(owner, PauseKind::Pause);
    if (!wasPaused)
        onGamePaused_.Raise();
}

void Observer::ResumeGame(const engine::Object& owner)
{
    // With owners A and B both holding, A's release leaves B's and raises nothing; B's release
    // then raises the event.
    if (GamePause::Release(owner, PauseKind::Pause) && !GamePause::AnyHolds(PauseKind::Pause))
        onGameResumed_.Raise();
}

void Observer::OnGunSelection()
{
    // This is a separate kind, so no pause event is raised; with the flag down, a win or loss that
    // comes now is dropped.
    GamePause::Hold(*this, PauseKind::GunSelection);
    isGameLaunched_ = false;
}

void Observer::OnGunSelected()
{
    GamePause::Release(*this, PauseKind::GunSelection);
    isGameLaunched_ = true;
}

} // namespace game
