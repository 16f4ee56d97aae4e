/*
 * Carries the daily chest through its two videos and keeps the pay correct on each way out. Awake
 * tries the offer; accepting it leads through GetReward to OpenChest, which pays the base reward
 * and starts a second count on the same RewardedPanel. Accepting that leads through
 * GetMultipliedReward to ShowMultipliedReward and the next button. These paths end in Close, which
 * compares the total due with paid_ and pays only the rest; opened_ and closed_ keep each stage
 * from running twice.
 */
#include "game/ui/DailyRewardPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/clock/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/DailyReward.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/progression/Saturation.h"
#include "game/ui/RewardedPanel.h"

namespace game {

ENGINE_COMPONENT(DailyRewardPanel)
{
    type.Field("container", &DailyRewardPanel::container)
        .Field("rewardedPanel", &DailyRewardPanel::rewardedPanel)
        .Field("counterText", &DailyRewardPanel::counterText)
        .Field("getText", &DailyRewardPanel::getText)
        .Field("closedChestImage", &DailyRewardPanel::closedChestImage)
        .Field("openedChestImage", &DailyRewardPanel::openedChestImage)
        .Field("rewardText", &DailyRewardPanel::rewardText)
        .Field("nextButton", &DailyRewardPanel::nextButton)
        .Field("dailyReward", &DailyRewardPanel::dailyReward);
}

void DailyRewardPanel::Awake()
{
    if (engine::Button* next = nextButton.Get())
        next->onClick().Add(this, &DailyRewardPanel::PressNext);
    engine::BackKey::Add(container, {RewardedPanel::NoThanksOf(rewardedPanel), nextButton});
    TryShowPanel();
}

void DailyRewardPanel::OnDestroy()
{
    if (engine::Button* next = nextButton.Get())
        next->onClick().Remove(this, &DailyRewardPanel::PressNext);
}

// The shown mark is kept by DailyReward and not by this panel, so it outlasts a change of scene
// and is cleared when the run ends.
void DailyRewardPanel::OnApplicationQuit() { DailyReward::ForgetShownThisRun(); }

bool DailyRewardPanel::MayOffer() const
{
    // A negative count from an edited store counts as no launch.
    const int launches = std::max(0, PreferenceKeys::Read(GameConstants::PrefsAppLaunchesCount));
    if (PlayerProgress::CurrentUILevel() <= 1 || launches <= 1 || DailyReward::IsShownThisRun())
        return false;
    const ADManager* ads = ADManager::Instance();
    return ads != nullptr && ads->IsRewardedReady();
}

void DailyRewardPanel::TryShowPanel()
{
    if (!MayOffer())
        return;
    // Marked only once MayOffer has passed, so a run without a ready video keeps its chance. It
    // comes before the date test, so that test is made once a run, even if the reward falls due
    // later in the same run.
    DailyReward::MarkShownThisRun();
    if (!DailyReward::IsDue(engine::Clock::Now()))
        return;
    RewardedPanel* panel = rewardedPanel.Get();
    // Checked before the container is shown, so a panel that could not be answered does not
    // appear.
    if (panel == nullptr || !container) {
        engine::Log::Error("DailyRewardPanel '{}' lacks its container or rewardedPanel; no daily reward is offered", gameObject().name());
        return;
    }
    container->SetActive(true);
    ShowReward(dailyReward);
    panel->ShowPanel();
    // Declining here closes with 0 while paid_ is still 0, so nothing is paid and no date is
    // stored.
    panel->StartCount([this] { GetReward(); }, [this] { Close(0); });
}

bool DailyRewardPanel::IsShowing() const
{
    const engine::GameObject* shown = container.Get();
    return shown != nullptr && shown->activeInHierarchy() && !closed_;
}

void DailyRewardPanel::GetReward()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        Close(0);
        return;
    }
    ads->onRewardedAdFailedOrDiscarded.Add([this] { Close(0); }, this);
    ads->onRewardedAdRewarded.Add(this, &DailyRewardPanel::OpenChest);
    ads->ShowRewardedAd(kPlacement);
}

void DailyRewardPanel::OpenChest()
{
    // A repeated reward call finds opened_ set and pays nothing; one that arrives after closing is
    // ignored as well.
    if (opened_ || closed_)
        return;
    opened_ = true;
    // The day and its pay are one step: whatever happens to the panel after this, the day's
    // reward is not lost and not paid again.
    DailyReward::StoreRewardDate(engine::Clock::Now());
    // A negative dailyReward counts as 0. Close later subtracts this amount from the total.
    paid_ = std::max(0, dailyReward);
    PlayerWallet::IncreaseCurrency(Currency::Money, static_cast<int>(paid_));
    if (engine::GameObject* closed = closedChestImage.Get())
        closed->SetActive(false);
    if (engine::GameObject* opened = openedChestImage.Get())
        opened->SetActive(true);
    if (engine::GameObject* counter = counterText.Get())
        counter->SetActive(true);
    if (engine::Text* get = getText.Get())
        get->SetText(std::string(kGetTextAfterOpening));
    if (RewardedPanel* panel = rewardedPanel.Get()) {
        panel->ShowPanel();
        // Declining now closes with dailyReward, which paid_ already covers, so the difference is
        // 0.
        panel->StartCount([this] { GetMultipliedReward(); }, [this] { Close(dailyReward); });
    }
}

void DailyRewardPanel::GetMultipliedReward()
{
    // The press stopped the countdown; its value now is the one the player saw.
    const RewardedPanel* panel = rewardedPanel.Get();
    const std::int64_t countdown = panel != nullptr ? std::max(0, panel->Timer()) : 0;
    // Multiplied in 64 bits and only then cut to the int range, so a large product cannot
    // overflow. A countdown of 3 and a reward of 100 give 300.
    multipliedReward = SaturateToInt32(countdown * std::max(0, dailyReward));
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        Close(dailyReward);
        return;
    }
    ads->onRewardedAdFailedOrDiscarded.Add([this] { Close(dailyReward); }, this);
    ads->onRewardedAdRewarded.Add(this, &DailyRewardPanel::ShowMultipliedReward);
    ads->ShowRewardedAd(kPlacement);
}

void DailyRewardPanel::ShowMultipliedReward()
{
    // Only the text changes here; the extra money is added by Close, on the press of the next
    // button or at once when there is no such button.
    ShowReward(multipliedReward);
    if (RewardedPanel* panel = rewardedPanel.Get())
        panel->HidePanel();
    if (engine::Button* next = nextButton.Get())
        next->gameObject().SetActive(true);
    else
        Close(multipliedReward);
}

void DailyRewardPanel::PressNext() { Close(multipliedReward); }

void DailyRewardPanel::Close(int reward)
{
    if (closed_)
        return;
    // Set before the payment, so a second way of closing, such as a late ad callback, pays nothing
    // more.
    closed_ = true;
    // With 100 already paid, Close(300) owes 200, while Close(100) and Close(0) owe 0: nothing is
    // ever taken back. As paid_ is not negative, the result is at most `reward` and fits the int
    // below.
    const std::int64_t owed = std::max<std::int64_t>(0, static_cast<std::int64_t>(reward) - paid_);
    paid_ += owed;
    PlayerWallet::IncreaseCurrency(Currency::Money, static_cast<int>(owed));
    if (engine::GameObject* shown = container.Get())
        shown->SetActive(false);
}

void DailyRewardPanel::ShowReward(std::int64_t amount) const
{
    if (engine::Text* text = rewardText.Get())
        text->SetText(fmt::format("{}", amount));
}

} // namespace game
