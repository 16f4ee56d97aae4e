#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/Assets.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdCallbackSlot.h"
#include "game/ads/AdNetworkSettings.h"
#include "game/ads/RewardedVideoPlacement.h"
#include "game/frame/Singleton.h"
#include "game/progression/UpgradeType.h"
#include "platform/ads/IAdMediation.h"

namespace game {

// The one gateway between the game and the ad network: the bottom banner, interstitials and
// rewarded videos. It decides whether an asked-for interstitial is shown, reports the outcome
// of every show through three callback slots, pauses the game while an ad is open and retries
// failed loads with a back-off. Its object survives scene loads, so one instance serves the
// whole run, and its timers (retries, freeze, late-reward grace) run on that object.
//
// Calling convention: add handlers to the slots you care about, then ask for the show. Exactly
// one slot's handlers run per show, and all three slots are emptied before they run, so a
// handler that asks for the next show fills the slots for that show. Handlers left in the
// slots when a scene unloads are dropped with it.
class ADManager : public Singleton<ADManager> {
public:
    ADManager();

    // Scene data; both are replaced at readiness by the server's "InterstitialsTimer" and
    // "InterstitialsLevels" when it has them.
    float interFreezeTime = 30.0f;          // real seconds without interstitials after an ad
    std::int32_t minLevelToShowInter = 2;   // shown level number from which interstitials show
    // Real seconds a closed rewarded video waits for a reward the network reports late.
    float rewardGraceSeconds = 1.0f;
    engine::AssetRef<AdNetworkSettings> networkSettings;

    AdCallbackSlot onInterAdShowedOrFailed;
    AdCallbackSlot onRewardedAdRewarded;
    AdCallbackSlot onRewardedAdFailedOrDiscarded;

    // The outcome arrives in onInterAdShowedOrFailed: at once when refused, else when the ad
    // closes or fails to show.
    void ShowInterstitialAd();
    // Not frozen, an interstitial ready, the publisher allowing one, and the shown level above
    // the minimum (ShowInterstitialAd also shows at the minimum itself).
    [[nodiscard]] bool CanShowInter() const;
    // The outcome arrives in onRewardedAdRewarded or onRewardedAdFailedOrDiscarded.
    void ShowRewardedAd(RewardedVideoPlacement placementName);
    [[nodiscard]] bool IsRewardedReady() const;
    // Empties the three slots (and drops a closed video's outcome still waiting for its reward).
    void ClearAdEvents();

    // The placement of an upgrade's rewarded video. Throws std::out_of_range naming
    // "upgradeType" for a value outside UpgradeType.
    [[nodiscard]] static RewardedVideoPlacement UpgradePlacementBy(UpgradeType upgradeType);

    [[nodiscard]] bool IsInterFreezed() const { return isInterFreezed; }
    [[nodiscard]] std::int32_t InterRetryAttempt() const { return interRetryAttempt; }
    [[nodiscard]] std::int32_t BannerRetryAttempt() const { return bannerRetryAttempt; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Outcome { InterShowedOrFailed, RewardedAdRewarded, RewardedAdFailedOrDiscarded };
    struct TakenSlots {
        AdCallbackSlot::Handlers inter;
        AdCallbackSlot::Handlers rewarded;
        AdCallbackSlot::Handlers discarded;
    };

    void SubscribeToAdNetwork(platform::IAdMediation& ads);
    void UnsubscribeFromAdNetwork(platform::IAdMediation& ads);

    // Readiness of the publisher SDK.
    void UpdateConfig();
    void InitializeAdNetwork();

    // Ad network events.
    void OnRewardedAvailabilityChanged(bool available);
    void OnRewardedShowFailed(const platform::AdError& error);
    void OnRewardedClosed();
    void OnRewardedRewarded(const std::string& placement);
    void OnBannerLoaded();
    void OnBannerLoadFailed(const platform::AdError& error);
    void OnInterstitialReady();
    void OnInterstitialLoadFailed(const platform::AdError& error);
    void OnInterstitialShowFailed(const platform::AdError& error);
    void OnInterstitialClosed();
    void PauseForAd();
    void ResumeAfterAd();

    void OnSceneUnloaded(const engine::SceneInfo& scene);

    void RefuseInterstitial(bool loadAnother);
    void RunOutcome(Outcome outcome);
    [[nodiscard]] TakenSlots TakeSlots();
    static void RunChosen(const TakenSlots& slots, Outcome outcome);
    void SettleLateReward(Outcome outcome);
    engine::Sequence WaitForLateReward();

    void StartFreeze();
    engine::Sequence Freeze();

    void LoadBanner();
    void LoadInterstitial();
    void ScheduleRetry(engine::SequenceHandle& pending, std::int32_t& attempts, void (ADManager::*load)());
    engine::Sequence RetryAfter(float delay, void (ADManager::*load)());

    bool isInterFreezed = false;
    engine::SequenceHandle freezeInterShow;
    std::int32_t interRetryAttempt = 0;
    std::int32_t bannerRetryAttempt = 0;

    engine::SequenceHandle interRetry_;
    engine::SequenceHandle bannerRetry_;
    // A show asked of the network whose outcome has not been decided yet.
    bool interShowPending_ = false;
    bool rewardedShowPending_ = false;
    // A rewarded video closed before its reward: its handlers, waiting out the grace period.
    std::optional<TakenSlots> lateReward_;
    engine::SequenceHandle lateRewardWait_;
    bool pausedByAd_ = false;
    bool adNetworkInitialized_ = false;
    // The network whose events this manager receives; compared, never used after it is gone.
    const platform::IAdMediation* subscribedAds_ = nullptr;
};

} // namespace game
