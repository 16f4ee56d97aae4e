/*
 * Turns an ad event held as data back into a raise on the mediation object, and gives each kind
 * its printable name. RaiseOn passes on only the payload field that belongs to the kind and
 * ignores the others. A new kind needs a case in both switches: without one it would raise nothing
 * and be logged under the fallback name.
 */
#include "platform/ads/AdEvent.h"

namespace platform {

void AdEvent::RaiseOn(IAdMediation& ads) const
{
    // There is no default label, so compilers can warn when a kind has no case.
    switch (kind) {
    case Kind::RewardedAvailabilityChanged: ads.rewardedVideoAvailabilityChanged.Raise(available); break;
    case Kind::RewardedShowFailed: ads.rewardedVideoShowFailed.Raise(error); break;
    case Kind::RewardedOpened: ads.rewardedVideoOpened.Raise(); break;
    case Kind::RewardedClosed: ads.rewardedVideoClosed.Raise(); break;
    case Kind::RewardedRewarded: ads.rewardedVideoRewarded.Raise(placement); break;
    case Kind::BannerLoaded: ads.bannerLoaded.Raise(); break;
    case Kind::BannerLoadFailed: ads.bannerLoadFailed.Raise(error); break;
    case Kind::InterstitialReady: ads.interstitialReady.Raise(); break;
    case Kind::InterstitialLoadFailed: ads.interstitialLoadFailed.Raise(error); break;
    case Kind::InterstitialShowFailed: ads.interstitialShowFailed.Raise(error); break;
    case Kind::InterstitialOpened: ads.interstitialOpened.Raise(); break;
    case Kind::InterstitialClosed: ads.interstitialClosed.Raise(); break;
    }
}

// The views point at string literals and stay valid for the whole run.
std::string_view AdEventName(AdEvent::Kind kind)
{
    switch (kind) {
    case AdEvent::Kind::RewardedAvailabilityChanged: return "rewardedVideoAvailabilityChanged";
    case AdEvent::Kind::RewardedShowFailed: return "rewardedVideoShowFailed";
    case AdEvent::Kind::RewardedOpened: return "rewardedVideoOpened";
    case AdEvent::Kind::RewardedClosed: return "rewardedVideoClosed";
    case AdEvent::Kind::RewardedRewarded: return "rewardedVideoRewarded";
    case AdEvent::Kind::BannerLoaded: return "bannerLoaded";
    case AdEvent::Kind::BannerLoadFailed: return "bannerLoadFailed";
    case AdEvent::Kind::InterstitialReady: return "interstitialReady";
    case AdEvent::Kind::InterstitialLoadFailed: return "interstitialLoadFailed";
    case AdEvent::Kind::InterstitialShowFailed: return "interstitialShowFailed";
    case AdEvent::Kind::InterstitialOpened: return "interstitialOpened";
    case AdEvent::Kind::InterstitialClosed: return "interstitialClosed";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown ad event";
}

} // namespace platform
