#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace platform {

enum class AdKind { Banner = 0, Interstitial = 1, RewardedVideo = 2 };
enum class BannerSize { Standard = 0 };
enum class BannerPosition { Bottom = 0, Top = 1 };

// A failure reported by the ad network.
struct AdError {
    std::string description;
    int code = 0;
};

// The codes the in-process network reports; a real network has its own.
namespace AdErrorCode {
inline constexpr int kNoFill = 1001;
inline constexpr int kNetworkError = 1002;
inline constexpr int kNotReady = 1003;
inline constexpr int kAlreadyShowing = 1004;
inline constexpr int kShowFailed = 1005;
} // namespace AdErrorCode

// What the window draws while a full-screen ad shows: a placeholder with a countdown and a close
// button (CloseCurrentAd).
struct AdScreen {
    AdKind kind = AdKind::Interstitial;
    std::string placement;       // the rewarded video's placement name; empty for interstitials
    double remainingSeconds = 0; // 0 once the countdown is over
};

// The ad mediation SDK: a bottom banner, interstitials and rewarded videos.
//
// Every event arrives on the main thread at the begin of a later frame, never inside the call
// that caused it. Handlers of one event run in subscription order. After a show, "opened"
// comes before "closed"; "rewarded" and "closed" of a rewarded video may come in either order;
// a show may fail before or after "opened".
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual void SetTrackNetworkState(bool enabled) = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    // Reports, in the log, whether the network's integration is complete (development builds).
    virtual void ValidateIntegration() = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void LoadInterstitial() = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // Rewarded videos load by themselves; availability changes are announced by an event.
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placementName) = 0;

    // For the window: the full-screen ad showing now, and the player's close button.
    [[nodiscard]] virtual std::optional<AdScreen> CurrentAd() const = 0;
    virtual void CloseCurrentAd() = 0;
    // For the window: whether the banner strip is on screen.
    [[nodiscard]] virtual bool IsBannerVisible() const = 0;

    engine::Event<bool> rewardedVideoAvailabilityChanged;
    engine::Event<const AdError&> rewardedVideoShowFailed;
    engine::Event<> rewardedVideoOpened;
    engine::Event<> rewardedVideoClosed;
    engine::Event<const std::string&> rewardedVideoRewarded; // the placement name

    engine::Event<> bannerLoaded;
    engine::Event<const AdError&> bannerLoadFailed;

    engine::Event<> interstitialReady;
    engine::Event<const AdError&> interstitialLoadFailed;
    engine::Event<const AdError&> interstitialShowFailed;
    engine::Event<> interstitialOpened;
    engine::Event<> interstitialClosed;
};

} // namespace platform
