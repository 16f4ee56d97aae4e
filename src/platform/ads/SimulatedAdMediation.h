#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CallbackQueue.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/IAdMediation.h"

namespace platform {

// The in-process ad network. Loads answer after their latency with an ad (fill rate), no fill or
// a network error; a show opens on the next frame, counts down its length in real time and then
// closes, with the failures of its settings rolled per show. Rewarded videos load by themselves
// from construction on and again after every show.
//
// An interstitial show: opened, closed. A rewarded show: availability false, opened, rewarded
// when the countdown ends, closed. Injected variations: show failed instead of opened; opened,
// show failed halfway, closed; rewarded closed halfway with no reward; closed, then rewarded on
// the next frame.
//
// With `adsCloseThemselves` (headless runs) an ad closes when its countdown ends; otherwise it
// stays until CloseCurrentAd, and a rewarded video closed before its countdown ends pays nothing.
class SimulatedAdMediation final : public IAdMediation {
public:
    explicit SimulatedAdMediation(AdSettings settings, bool adsCloseThemselves = true);
    ~SimulatedAdMediation() override;

    void SetTrackNetworkState(bool enabled) override;
    void SetAdaptersDebug(bool enabled) override;
    void ValidateIntegration() override;

    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override { bannerDisplayed_ = true; }
    void HideBanner() override { bannerDisplayed_ = false; }

    void LoadInterstitial() override;
    [[nodiscard]] bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial() override;

    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
    void ShowRewardedVideo(std::string_view placementName) override;

    [[nodiscard]] std::optional<AdScreen> CurrentAd() const override;
    void CloseCurrentAd() override;
    [[nodiscard]] bool IsBannerVisible() const override { return bannerLoaded_ && bannerDisplayed_; }

    [[nodiscard]] const AdSettings& settings() const { return settings_; }
    [[nodiscard]] bool tracksNetworkState() const { return trackNetworkState_; }

private:
    enum class ShowPlan { Normal, FailBeforeOpen, FailAfterOpen, ClosedBeforeReward, RewardAfterClose };
    enum class LoadOutcome { Filled, NoFill, NetworkError };

    struct Show {
        AdKind kind;
        std::string placement;
        ShowPlan plan;
        double length;
        bool opened = false;
        bool countdownOver = false;
        bool rewardGiven = false;
        bool closing = false;
        double openedAt = 0;
        std::vector<CallbackQueue::Id> pending;
    };

    [[nodiscard]] const AdUnitSettings& Unit(AdKind kind) const;
    [[nodiscard]] bool Roll(double chance);
    [[nodiscard]] ShowPlan RollShowPlan(AdKind kind);
    [[nodiscard]] LoadOutcome RollLoad(AdKind kind);

    void StartLoad(AdKind kind);
    void FinishLoad(AdKind kind, LoadOutcome outcome);
    void ScheduleRewardedReload();
    void RefuseShow(AdKind kind, AdError error);
    void BeginShow(AdKind kind, std::string placement);
    void Open();
    void CountdownOver();
    void FailOpenShow();
    void Finish();
    void Track(CallbackQueue::Id id) { show_->pending.push_back(id); }
    void Deliver(const AdEvent& event);
    void DebugNote(std::string_view note) const;

    AdSettings settings_;
    bool adsCloseThemselves_;
    std::uint64_t randomState_;

    bool trackNetworkState_ = false;
    bool adaptersDebug_ = false;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerDisplayed_ = false;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;
    std::optional<Show> show_;

    CallbackQueue queue_;
};

} // namespace platform
