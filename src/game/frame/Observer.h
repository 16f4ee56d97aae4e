#pragma once

#include "engine/core/Event.h"
#include "game/GameTypes.h"
#include "game/frame/Singleton.h"

namespace game {

class ControlPoint;

// An event that others may only subscribe to; its owner raises it.
template <typename... Args>
class SubscribeOnly {
public:
    explicit SubscribeOnly(engine::Event<Args...>& event) : event_(event) {}
    template <typename T>
    void Add(T* object, void (T::*method)(Args...)) { event_.Add(object, method); }
    typename engine::Event<Args...>::HandlerId Add(typename engine::Event<Args...>::Callable callable, const engine::Object* owner = nullptr)
    {
        return event_.Add(std::move(callable), owner);
    }
    template <typename T>
    void Remove(T* object, void (T::*method)(Args...)) { event_.Remove(object, method); }
    void Remove(typename engine::Event<Args...>::HandlerId id) { event_.Remove(id); }

private:
    engine::Event<Args...>& event_;
};

// The game's event hub, one per scene: the game-wide moments every part tells the others about,
// the flag that says a level is being played, and the operations that end, pause and freeze it.
// Every event starts with one default handler, so raising one never needs a check.
class Observer : public Singleton<Observer> {
public:
    Observer();

    engine::Event<> OnStartGame;
    engine::Event<> OnLoseLevel;
    engine::Event<> OnWinLevel;
    engine::Event<> OnLoadNextScene;
    engine::Event<> OnRestartScene;
    engine::Event<ControlPoint&> OnPointStarted;
    engine::Event<ControlPoint&> OnPointPassed;
    engine::Event<float> OnPlayerDamaged;
    engine::Event<float> OnPlayerRecovering;
    engine::Event<> OnHoldAttack;
    engine::Event<> OnTapAttack;
    engine::Event<HandsSkin> OnChangeHandSkin;
    engine::Event<GunType> OnChangeGun;
    engine::Event<HandsSkin> OnPlayerUnlockedHandsSkin;
    engine::Event<GunType> OnFullProgressGun;
    engine::Event<GunType> OnPlayerUnlockedGun;
    engine::Event<HandsSkin> OnPlayerSelectedHandsSkin;
    engine::Event<GunType> OnPlayerSelectedGun;
    engine::Event<> OnEnemyDefeated;
    engine::Event<> OnMoneyChanged;
    engine::Event<> OnChestKeyReceived;
    engine::Event<> OnChestKeyUsed;
    engine::Event<> OnNeedDisableCrossPromo;
    engine::Event<> OnNeedEnableCrossPromo;
    engine::Event<> OnShopOpened;
    engine::Event<> OnShopClosed;
    engine::Event<> OnUpgradeButtonClicked;
    engine::Event<> OnSoundsSettingsChanged;
    // Raised only by PauseGame and ResumeGame.
    SubscribeOnly<> OnGamePaused{onGamePaused_};
    SubscribeOnly<> OnGameResumed{onGameResumed_};

    // True while a level is being played; changed only by the operations below.
    [[nodiscard]] bool IsGameLaunched() const { return isGameLaunched_; }

    // The first of a win or a loss ends the level; every later call does nothing.
    void CallOnWinLevel();
    void CallOnLoseLevel();
    // The same after `delay` seconds of real time, so a paused game does not hold them back.
    void CallOnWinLevel(float delay);
    void CallOnLoseLevel(float delay);

    // Pauses on behalf of the hub itself; the game runs again only once every other owner that
    // holds it still (GamePause) has let go as well.
    void PauseGame();
    void ResumeGame();
    // The same on behalf of `owner` (an ad, a level report). OnGamePaused comes when the first
    // announced pause begins, OnGameResumed when the last one ends; a resume by an owner that
    // does not hold a pause does nothing.
    void PauseGame(const engine::Object& owner);
    void ResumeGame(const engine::Object& owner);
    // The game nearly stands still while the player chooses a gun.
    void OnGunSelection();
    void OnGunSelected();

protected:
    void Start() override;

private:
    void MarkLaunched() { isGameLaunched_ = true; }

    engine::Event<> onGamePaused_;
    engine::Event<> onGameResumed_;
    bool isGameLaunched_ = false;
};

} // namespace game
