#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/CallbackQueue.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/IAdMediation.h"
#include "platform/doubles/ScriptedAnswer.h"

namespace platform {

// An ad mediation SDK for tests. Each load or show answers with a script of events, delivered one
// a frame from the next frame on, in the script's order; a test can script any sequence a
// network may produce (failures, nothing, duplicates, rewarded after closed) and can send any
// event unasked. Without a script a call answers as a working network does. Delivered events
// keep the readiness flags in step: interstitial ready / opened set and clear
// IsInterstitialReady, availability changes set IsRewardedVideoAvailable.
class ScriptedAdMediation final : public IAdMediation {
public:
    enum class Call { LoadBanner, LoadInterstitial, ShowInterstitial, ShowRewardedVideo };

    // The events the next such call answers with (scripts queue up, one per call); an empty
    // script never answers. A rewarded event without a placement carries the shown one.
    void Script(Call call, std::vector<AdEvent> events);
    // The script a call of `answer` kind gets: a working network's answer, the call's failure,
    // nothing, the working answer twice; Manual is nothing, for the test to Send what it wants.
    [[nodiscard]] static std::vector<AdEvent> Answer(Call call, ScriptedAnswer answer);
    // Delivers `event` at the next frame begin, as if the network sent it by itself.
    void Send(AdEvent event);

    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetRewardedAvailable(bool available) { rewardedAvailable_ = available; }

    // Every call the game made, in order: "LoadBanner", "ShowRewardedVideo Coin_Upgrade", ...
    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
    [[nodiscard]] int CountCalls(std::string_view call) const;
    [[nodiscard]] bool bannerDisplayed() const { return bannerDisplayed_; }

    void SetTrackNetworkState(bool enabled) override;
    void SetAdaptersDebug(bool enabled) override;
    void ValidateIntegration() override { calls_.emplace_back("ValidateIntegration"); }
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    [[nodiscard]] bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial() override;
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
    void ShowRewardedVideo(std::string_view placementName) override;
    [[nodiscard]] std::optional<AdScreen> CurrentAd() const override { return showing_; }
    void CloseCurrentAd() override;
    [[nodiscard]] bool IsBannerVisible() const override { return bannerLoaded_ && bannerDisplayed_; }

private:
    void RunScript(Call call, const std::string& placement);
    void Deliver(const AdEvent& event);

    std::map<Call, std::vector<std::vector<AdEvent>>> scripts_;
    std::vector<std::string> calls_;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    bool bannerLoaded_ = false;
    bool bannerDisplayed_ = false;
    std::optional<AdScreen> showing_;
    std::string lastPlacement_;

    CallbackQueue queue_;
};

} // namespace platform
