#pragma once

#include <string>
#include <string_view>

#include "platform/ads/IAdMediation.h"

namespace platform {

// One event of the ad mediation SDK with its payload, as the stand-in schedules it and as tests
// script it.
struct AdEvent {
    enum class Kind {
        RewardedAvailabilityChanged,
        RewardedShowFailed,
        RewardedOpened,
        RewardedClosed,
        RewardedRewarded,
        BannerLoaded,
        BannerLoadFailed,
        InterstitialReady,
        InterstitialLoadFailed,
        InterstitialShowFailed,
        InterstitialOpened,
        InterstitialClosed,
    };

    Kind kind = Kind::InterstitialReady;
    bool available = false; // RewardedAvailabilityChanged
    AdError error;          // the failures
    std::string placement;  // RewardedRewarded

    [[nodiscard]] static AdEvent Of(Kind kind) { return {kind, false, {}, {}}; }
    [[nodiscard]] static AdEvent Availability(bool available) { return {Kind::RewardedAvailabilityChanged, available, {}, {}}; }
    [[nodiscard]] static AdEvent Failure(Kind kind, AdError error) { return {kind, false, std::move(error), {}}; }
    [[nodiscard]] static AdEvent Rewarded(std::string placement) { return {Kind::RewardedRewarded, false, {}, std::move(placement)}; }

    // Raises the matching event of `ads` with this payload.
    void RaiseOn(IAdMediation& ads) const;
};

// The event's name as the logs and test messages print it, e.g. "rewardedVideoClosed".
[[nodiscard]] std::string_view AdEventName(AdEvent::Kind kind);

} // namespace platform
