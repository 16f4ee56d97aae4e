/*
 * Takes a won level from the OnWinLevel event to the next window. Show opens the container, starts
 * the statistics and passes two callbacks to the reward panel, which settles the payment and calls
 * one of them. The accepted path plays the coins and the second count-up, then waits before
 * HandOver; the discarded path goes to HandOver directly. Except when the panel is absent, this
 * class pays nothing itself and only displays the result.
 */
#include "game/ui/LevelFinishWindow.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "game/ui/CoinAnimator.h"
#include "game/ui/LevelProgressStats.h"
#include "game/ui/GunProgressWindow.h"
#include "game/ui/RewardMultiplierPanel.h"
#include "game/ui/RewardedMultiplierIndicator.h"
#include "game/ui/WindowManager.h"

namespace game {

ENGINE_COMPONENT(LevelFinishWindow)
{
    type.Base<WindowBase>()
        .Field("levelProgressStats", &LevelFinishWindow::levelProgressStats)
        .Field("rewardMultiplierPanel", &LevelFinishWindow::rewardMultiplierPanel)
        .Field("coinsMoveFrom", &LevelFinishWindow::coinsMoveFrom)
        .Field("coinsMoveTo", &LevelFinishWindow::coinsMoveTo);
}

// Subscribed only while enabled; hub_ keeps the same Observer so that OnDisable removes the
// handler from where it was added.
void LevelFinishWindow::OnEnable()
{
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Add(this, &LevelFinishWindow::Show);
}

void LevelFinishWindow::OnDisable()
{
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Remove(this, &LevelFinishWindow::Show);
}

void LevelFinishWindow::Show()
{
    OpenContainer();
    // Read before StartCount, which can call back at once when the panel has no indicator.
    // OnAcceptedMultiply later uses it as the start of its count-up.
    rewardForCurrentLevel = PlayerProgress::RewardForCurrentLevel();
    if (LevelProgressStats* stats = levelProgressStats.Get())
        stats->ShowStats();
    RewardMultiplierPanel* panel = rewardMultiplierPanel.Get();
    if (panel == nullptr) {
        // Without the offer the level still pays, once, and the chain goes on.
        engine::Log::Error("LevelFinishWindow on '{}' has no rewardMultiplierPanel; the plain reward is paid", gameObject().name());
        PlayerProgress::GetRewardForCurrentLevel(1);
        HandOver();
        return;
    }
    panel->StartCount([this] { OnAcceptedMultiply(); }, [this] { OnDiscardedMultiply(); });
}

void LevelFinishWindow::Hide() { CloseContainer(); }

void LevelFinishWindow::OnAcceptedMultiply()
{
    const engine::Transform* from = coinsMoveFrom.Get();
    const engine::Transform* to = coinsMoveTo.Get();
    // The coins are decoration: if the animator or either end point is absent they are skipped,
    // while the count-up and the hand-over still run.
    if (CoinAnimator* coins = CoinAnimator::Instance(); coins != nullptr && from != nullptr && to != nullptr)
        coins->SpawnMovingCoins(*from, *to, kCoinsSeconds);
    const RewardMultiplierPanel* panel = rewardMultiplierPanel.Get();
    const RewardedMultiplierIndicator* indicator = panel != nullptr ? panel->MultiplierIndicator() : nullptr;
    // Falls back to 1, as the panel does when it pays, so the number shown agrees with the sum
    // paid.
    const int multiplier = indicator != nullptr ? indicator->FinalMultiplier() : 1;
    // A base reward of 100 with multiplier 3 counts from x100 to x300. The cast comes before the
    // multiplication, so the product is formed in 64 bits and cannot overflow int.
    if (const LevelProgressStats* stats = levelProgressStats.Get())
        StartSequence(LevelProgressStats::CountUp(stats->rewardForCurrentLevelText, rewardForCurrentLevel,
                                                  static_cast<std::int64_t>(rewardForCurrentLevel) * multiplier));
    StartSequence(HandOverLater());
}

void LevelFinishWindow::OnDiscardedMultiply() { HandOver(); }

engine::Sequence LevelFinishWindow::HandOverLater()
{
    // At 1.5 s this outlasts both the coin flight and the count-up, each about 1 s, so the final
    // number can be read before the next window opens.
    co_await engine::Wait::Seconds(kHandOverDelay);
    HandOver();
}

void LevelFinishWindow::HandOver()
{
    if (!TakeHandOver())
        return;
    if (WindowManager* windows = WindowManager::Instance())
        windows->Show<GunProgressWindow>();
}

} // namespace game
