/*
 * Keeps one delayed interstitial going while the main screen waits for a level. Start reads the
 * remote delay and hooks the hub's events; StartDelayedInter launches DelayedInter, which waits,
 * has the countdown shown and asks the ad manager. The outcome handler of that ask is
 * StartDelayedInter again, so the cycle feeds itself. levelStarted_ is a one-way stop: once it is
 * set, neither a new wait nor an ask gets through.
 */
#include "game/ads/MainScreenInterstitialsController.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "game/ads/ADManager.h"
#include "game/ads/InterstitialShowTimer.h"
#include "game/frame/Observer.h"
#include "game/remote/RemoteMainScreenInterstitialsConfig.h"

namespace game {

ENGINE_COMPONENT(MainScreenInterstitialsController) {}

namespace {

bool CanShowInter()
{
    const ADManager* ads = ADManager::Instance();
    return ads != nullptr && ads->CanShowInter();
}

} // namespace

void MainScreenInterstitialsController::Start()
{
    // A variant this build does not know has no delay and counts as the control variant.
    delaySeconds_ = RemoteMainScreenInterstitialsConfig::InterShowDelay();
    if (RemoteMainScreenInterstitialsConfig::CurrentVariant() == MainScreenInterConfig::Control || delaySeconds_ <= 0)
        return;
    Observer* hub = Observer::Instance();
    hub_ = hub;
    if (hub == nullptr)
        return;
    StartDelayedInter();
    hub->OnNeedEnableCrossPromo.Add(this, &MainScreenInterstitialsController::StartDelayedInter);
    hub->OnNeedDisableCrossPromo.Add(this, &MainScreenInterstitialsController::StopDelayedInter);
    hub->OnUpgradeButtonClicked.Add(this, &MainScreenInterstitialsController::RestartDelayedInter);
    hub->OnStartGame.Add(this, &MainScreenInterstitialsController::OnGameStarted);
    subscribed_ = true;
}

void MainScreenInterstitialsController::OnDestroy()
{
    Observer* hub = hub_.Get();
    if (!subscribed_ || hub == nullptr)
        return;
    hub->OnStartGame.Remove(this, &MainScreenInterstitialsController::OnGameStarted);
    hub->OnUpgradeButtonClicked.Remove(this, &MainScreenInterstitialsController::RestartDelayedInter);
    hub->OnNeedDisableCrossPromo.Remove(this, &MainScreenInterstitialsController::StopDelayedInter);
    hub->OnNeedEnableCrossPromo.Remove(this, &MainScreenInterstitialsController::StartDelayedInter);
}

void MainScreenInterstitialsController::StartDelayedInter()
{
    StopDelayedInter();
    if (levelStarted_)
        return;
    const InterstitialShowTimer* timer = InterstitialShowTimer::Instance();
    const float countdown = timer != nullptr ? timer->ShowInterDelay() : 0.0f;
    _delayedInter = StartSequence(DelayedInter(static_cast<float>(delaySeconds_), countdown));
}

void MainScreenInterstitialsController::StopDelayedInter()
{
    StopSequence(_delayedInter);
    _delayedInter = {};
}

void MainScreenInterstitialsController::RestartDelayedInter() { StartDelayedInter(); }

void MainScreenInterstitialsController::OnGameStarted()
{
    levelStarted_ = true;
    StopDelayedInter();
}

engine::Sequence MainScreenInterstitialsController::DelayedInter(float delay, float countdown)
{
    // The countdown is part of the delay: with a delay of 10 and a countdown of 3, 7 seconds pass
    // here and 3 below. A delay shorter than the countdown gives 0 here, so the countdown alone
    // sets the time.
    co_await engine::Wait::Seconds(std::max(0.0f, delay - countdown));
    // This has to come before the timer, because ShowTimer does nothing while no interstitial can
    // be shown and the ad would then come unannounced.
    co_await engine::Wait::Until([] { return CanShowInter(); });
    if (InterstitialShowTimer* timer = InterstitialShowTimer::Instance())
        timer->ShowTimer();
    co_await engine::Wait::Seconds(countdown);
    // Cleared before the ask, because a refused interstitial runs StartDelayedInter at once, from
    // inside this sequence. With the handle still set, that call would stop the very sequence it
    // is running in.
    _delayedInter = {};
    AskForInterstitial();
}

void MainScreenInterstitialsController::AskForInterstitial()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr || levelStarted_)
        return;
    ads->onInterAdShowedOrFailed.Add(this, &MainScreenInterstitialsController::StartDelayedInter);
    ads->ShowInterstitialAd();
}

} // namespace game
