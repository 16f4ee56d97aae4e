/*
 * Turns each load or show into a list of events and posts them to the queue, one per frame. The
 * list is the oldest script queued for that call, or a working network's answer when none is
 * queued. Scripted events and those from Send all end in Deliver, which updates the state and then
 * raises the event, so readiness changes at delivery and not inside the call. The banner's display
 * flag and CloseCurrentAd act at once.
 */
#include "platform/doubles/ScriptedAdMediation.h"

#include <algorithm>

namespace platform {

namespace {

using Kind = AdEvent::Kind;

const AdError kScriptedFailure{"Scripted failure", AdErrorCode::kShowFailed};

// The default script of a call. The rewarded event leaves its placement empty on purpose, because
// only RunScript knows which one was shown and fills it in.
std::vector<AdEvent> Working(ScriptedAdMediation::Call call)
{
    switch (call) {
    case ScriptedAdMediation::Call::LoadBanner: return {AdEvent::Of(Kind::BannerLoaded)};
    case ScriptedAdMediation::Call::LoadInterstitial: return {AdEvent::Of(Kind::InterstitialReady)};
    case ScriptedAdMediation::Call::ShowInterstitial: return {AdEvent::Of(Kind::InterstitialOpened), AdEvent::Of(Kind::InterstitialClosed)};
    case ScriptedAdMediation::Call::ShowRewardedVideo:
        return {AdEvent::Of(Kind::RewardedOpened), AdEvent::Rewarded({}), AdEvent::Of(Kind::RewardedClosed)};
    }
    return {};
}

std::vector<AdEvent> Failing(ScriptedAdMediation::Call call)
{
    switch (call) {
    case ScriptedAdMediation::Call::LoadBanner: return {AdEvent::Failure(Kind::BannerLoadFailed, {"Scripted no fill", AdErrorCode::kNoFill})};
    case ScriptedAdMediation::Call::LoadInterstitial: return {AdEvent::Failure(Kind::InterstitialLoadFailed, {"Scripted no fill", AdErrorCode::kNoFill})};
    case ScriptedAdMediation::Call::ShowInterstitial: return {AdEvent::Failure(Kind::InterstitialShowFailed, kScriptedFailure)};
    case ScriptedAdMediation::Call::ShowRewardedVideo: return {AdEvent::Failure(Kind::RewardedShowFailed, kScriptedFailure)};
    }
    return {};
}

} // namespace

void ScriptedAdMediation::Script(Call call, std::vector<AdEvent> events) { scripts_[call].push_back(std::move(events)); }

std::vector<AdEvent> ScriptedAdMediation::Answer(Call call, ScriptedAnswer answer)
{
    switch (answer) {
    case ScriptedAnswer::Succeed: return Working(call);
    case ScriptedAnswer::Fail: return Failing(call);
    // The whole sequence repeats, not each event in turn: an interstitial show gives opened,
    // closed, opened, closed on frames 1 to 4.
    case ScriptedAnswer::Twice: {
        std::vector<AdEvent> twice = Working(call);
        const std::vector<AdEvent> again = Working(call);
        twice.insert(twice.end(), again.begin(), again.end());
        return twice;
    }
    // Passing this empty list to Script silences one call, since RunScript uses it up and posts
    // nothing. Queuing no script at all gives the working answer instead.
    case ScriptedAnswer::Never:
    case ScriptedAnswer::Manual: return {};
    }
    return {};
}

// Passes through Deliver, so it changes the flags like a scripted event, but an empty placement
// stays empty here.
void ScriptedAdMediation::Send(AdEvent event)
{
    queue_.Post(Delay::NextFrame(), [this, event = std::move(event)] { Deliver(event); });
}

// Compares whole entries: "ShowRewardedVideo" does not count "ShowRewardedVideo Coin_Upgrade".
int ScriptedAdMediation::CountCalls(std::string_view call) const
{
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void ScriptedAdMediation::SetTrackNetworkState(bool enabled) { calls_.push_back(enabled ? "SetTrackNetworkState on" : "SetTrackNetworkState off"); }
void ScriptedAdMediation::SetAdaptersDebug(bool enabled) { calls_.push_back(enabled ? "SetAdaptersDebug on" : "SetAdaptersDebug off"); }

void ScriptedAdMediation::LoadBanner(BannerSize /*size*/, BannerPosition /*position*/)
{
    calls_.emplace_back("LoadBanner");
    RunScript(Call::LoadBanner, {});
}

void ScriptedAdMediation::DisplayBanner()
{
    calls_.emplace_back("DisplayBanner");
    bannerDisplayed_ = true;
}

void ScriptedAdMediation::HideBanner()
{
    calls_.emplace_back("HideBanner");
    bannerDisplayed_ = false;
}

void ScriptedAdMediation::LoadInterstitial()
{
    calls_.emplace_back("LoadInterstitial");
    RunScript(Call::LoadInterstitial, {});
}

void ScriptedAdMediation::ShowInterstitial()
{
    calls_.emplace_back("ShowInterstitial");
    RunScript(Call::ShowInterstitial, {});
}

void ScriptedAdMediation::ShowRewardedVideo(std::string_view placementName)
{
    calls_.push_back("ShowRewardedVideo " + std::string(placementName));
    // Kept for Deliver, which needs it a frame or more later when the opened event puts the ad on
    // screen.
    lastPlacement_ = placementName;
    RunScript(Call::ShowRewardedVideo, std::string(placementName));
}

void ScriptedAdMediation::CloseCurrentAd()
{
    if (!showing_)
        return;
    const Kind closed = showing_->kind == AdKind::RewardedVideo ? Kind::RewardedClosed : Kind::InterstitialClosed;
    // Cleared before the closed event arrives, so CurrentAd is empty at once and a second close in
    // the same frame does nothing. The kind has to be read first.
    showing_.reset();
    Send(AdEvent::Of(closed));
}

void ScriptedAdMediation::RunScript(Call call, const std::string& placement)
{
    std::vector<AdEvent> events;
    auto& queued = scripts_[call];
    if (queued.empty()) {
        events = Working(call);
    } else {
        events = std::move(queued.front());
        queued.erase(queued.begin());
    }
    // The first event comes on the next frame, never inside the call. The default rewarded show
    // opens on frame 1, rewards on frame 2 and closes on frame 3.
    int frame = 1;
    for (AdEvent& event : events) {
        // A placement set by the script is kept, so a test can reward a different one than was
        // shown.
        if (event.kind == Kind::RewardedRewarded && event.placement.empty())
            event.placement = placement;
        queue_.Post(Delay::Frames(frame++), [this, event] { Deliver(event); });
    }
}

void ScriptedAdMediation::Deliver(const AdEvent& event)
{
    // State changes before RaiseOn, so a listener told that an interstitial is ready already gets
    // true from IsInterstitialReady.
    switch (event.kind) {
    case Kind::BannerLoaded: bannerLoaded_ = true; break;
    case Kind::BannerLoadFailed: bannerLoaded_ = false; break;
    case Kind::InterstitialReady: interstitialReady_ = true; break;
    // Opening uses up the loaded interstitial. A failed load or show falls to the default case and
    // leaves the flag as it was.
    case Kind::InterstitialOpened:
        interstitialReady_ = false;
        showing_ = AdScreen{AdKind::Interstitial, {}, 0};
        break;
    case Kind::RewardedOpened: showing_ = AdScreen{AdKind::RewardedVideo, lastPlacement_, 0}; break;
    case Kind::InterstitialClosed:
    case Kind::RewardedClosed: showing_.reset(); break;
    case Kind::RewardedAvailabilityChanged: rewardedAvailable_ = event.available; break;
    default: break;
    }
    event.RaiseOn(*this);
}

} // namespace platform
