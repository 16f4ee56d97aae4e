#include "game/ui/RewardMultiplierPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ads/ADManager.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerProgress.h"
#include "game/ui/RewardedMultiplierIndicator.h"

namespace game {

namespace {

// Up to this shown level the gun progress window offers nothing, so the plain reward brings the
// interstitial itself.
constexpr int kFirstLevelWithGunOffer = 5;

// The shown number of the level just won. A regular win is counted as it is saved, so the
// number has moved on by the time the reward is taken; a bonus level does not count.
int WonLevelNumber()
{
    return PlayerProgress::CurrentUILevel() - (BonusLevelLoader::IsOnBonusLevel() ? 0 : 1);
}

} // namespace

ENGINE_COMPONENT(RewardMultiplierPanel) { type.Field("multiplierIndicator", &RewardMultiplierPanel::multiplierIndicator); }

void RewardMultiplierPanel::StartCount(Callback onRewardMultiplied, Callback onRewardDiscarded)
{
    OnAccepted = std::move(onRewardMultiplied);
    OnDiscarded = std::move(onRewardDiscarded);
    RewardedMultiplierIndicator* indicator = multiplierIndicator.Get();
    if (indicator == nullptr) {
        engine::Log::Error("RewardMultiplierPanel on '{}' has no multiplierIndicator; the plain reward is paid", gameObject().name());
        GetNormalReward();
        return;
    }
    indicator->Show();
    indicator->StartCount([this] { ShowAdNTryMultiplyReward(); }, [this] { GetNormalReward(); });
}

void RewardMultiplierPanel::ShowAdNTryMultiplyReward()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        GetNormalReward();
        return;
    }
    ads->onRewardedAdRewarded.Add(this, &RewardMultiplierPanel::GetMultipliedReward);
    ads->onRewardedAdFailedOrDiscarded.Add(this, &RewardMultiplierPanel::GetNormalReward);
    ads->ShowRewardedAd(RewardedVideoPlacement::End_Level_Winnings);
}

bool RewardMultiplierPanel::TakePayment()
{
    if (rewardPaid_)
        return false;
    rewardPaid_ = true;
    return true;
}

void RewardMultiplierPanel::GetNormalReward()
{
    if (!TakePayment())
        return;
    if (WonLevelNumber() < kFirstLevelWithGunOffer || GunProgress::IsAllGunsUnlockedToShop())
        if (ADManager* ads = ADManager::Instance())
            ads->ShowInterstitialAd();
    PlayerProgress::GetRewardForCurrentLevel(1);
    if (OnDiscarded)
        OnDiscarded();
}

void RewardMultiplierPanel::GetMultipliedReward()
{
    if (!TakePayment())
        return;
    const RewardedMultiplierIndicator* indicator = multiplierIndicator.Get();
    PlayerProgress::GetRewardForCurrentLevel(indicator != nullptr ? indicator->FinalMultiplier() : 1);
    if (OnAccepted)
        OnAccepted();
}

} // namespace game
