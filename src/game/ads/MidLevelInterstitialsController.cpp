/*
 * Turns the hub's point-passed event into interstitials during a level. One frame after Start it
 * finds the player and the last fighting point and then subscribes. From there TryShowInter
 * filters the passed points by the remote variant, AskForInterstitial starts the countdown, and
 * ShowAfterCountdown makes the request. pendingAsk_ links the last two: it is set from the ask
 * until the countdown has run out.
 */
#include "game/ads/MidLevelInterstitialsController.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "game/ads/ADManager.h"
#include "game/ads/InterstitialShowTimer.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/Player.h"
#include "game/progression/PlayerProgress.h"
#include "game/remote/RemoteMidLevelInterstitialsConfig.h"

namespace game {

ENGINE_COMPONENT(MidLevelInterstitialsController) {}

void MidLevelInterstitialsController::Start() { StartSequence(SetUpAfterAFrame()); }

engine::Sequence MidLevelInterstitialsController::SetUpAfterAFrame()
{
    // The control points take their enemies at their own start.
    co_await engine::Wait::NextFrame();
    player = engine::FindObjectOfType<Player>();
    FindLastFightingPoint();
    Observer* hub = Observer::Instance();
    hub_ = hub;
    if (hub != nullptr)
        hub->OnPointPassed.Add(this, &MidLevelInterstitialsController::TryShowInter);
}

void MidLevelInterstitialsController::OnDestroy()
{
    // hub_ is filled only after the one-frame wait, so an object destroyed before that has no
    // subscription to remove.
    if (Observer* hub = hub_.Get())
        hub->OnPointPassed.Remove(this, &MidLevelInterstitialsController::TryShowInter);
}

void MidLevelInterstitialsController::FindLastFightingPoint()
{
    const Player* route = player.Get();
    if (route == nullptr) {
        engine::Log::Warning("MidLevelInterstitialsController on '{}': the scene has no player; no interstitial between points", gameObject().name());
        return;
    }
    // Each match overwrites the one before, so the last stop in route order that has enemies
    // remains. With enemies at points 1, 2 and 4 of five, that is point 4.
    for (const engine::Ref<ControlPoint>& point : route->ControlPoints())
        if (ControlPoint* stop = point.Get(); stop != nullptr && !stop->AllEnemies().empty())
            lastControlPoint = stop;
}

void MidLevelInterstitialsController::TryShowInter(ControlPoint& passedPoint)
{
    if (PlayerProgress::CurrentUILevel() == 1 || passedPoint.AllEnemies().empty())
        return;
    const bool isLast = lastControlPoint == &passedPoint;
    switch (RemoteMidLevelInterstitialsConfig::CurrentVariant()) {
    case MidLevelInterstitialsConfig::InterAfterEveryControlPoint:
        if (!isLast)
            AskForInterstitial();
        return;
    case MidLevelInterstitialsConfig::InterAfterEverySecondControlPoint:
        // Points without enemies never reach this count. On a route of five fighting points it
        // goes 1, 2 (ask, back to 0), 1, 2 (ask, back to 0), and the last point brings it to 1 and
        // asks for nothing.
        ++passedPointsCountHelper;
        if (isLast || passedPointsCountHelper != 2)
            return;
        passedPointsCountHelper = 0;
        AskForInterstitial();
        return;
    case MidLevelInterstitialsConfig::NoInterAfterControlPoint: return;
    }
}

void MidLevelInterstitialsController::AskForInterstitial()
{
    if (!pendingAsk_.empty())
        return;
    InterstitialShowTimer* timer = InterstitialShowTimer::Instance();
    if (timer != nullptr)
        timer->ShowTimer();
    pendingAsk_ = StartSequence(ShowAfterCountdown(timer != nullptr ? timer->ShowInterDelay() : 0.0f));
}

engine::Sequence MidLevelInterstitialsController::ShowAfterCountdown(float countdown)
{
    co_await engine::Wait::Seconds(countdown);
    // Cleared before the check below, so that leaving early does not block the ask of a later
    // point.
    pendingAsk_ = {};
    // A level that ended during the countdown has its own interstitial at the end.
    const Observer* hub = hub_.Get();
    if (hub == nullptr || !hub->IsGameLaunched())
        co_return;
    if (ADManager* ads = ADManager::Instance())
        ads->ShowInterstitialAd();
}

} // namespace game
