/*
 * Plays an ad network inside the process: seeded dice decide how loads and shows turn out, and a
 * callback queue plays them out over time. A load runs from StartLoad to FinishLoad. A show runs
 * from BeginShow through Open to its countdown or failure and ends in Finish, while show_ holds
 * the single full-screen ad in progress. Deliver updates the ready flags and then raises the
 * event. Requests from the game only post callbacks, so no event is raised inside them.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

namespace {

using Kind = AdEvent::Kind;

// In these three helpers everything but a rewarded video maps to the interstitial event, so they
// are meant for full-screen ads only.
Kind OpenedEvent(AdKind kind) { return kind == AdKind::RewardedVideo ? Kind::RewardedOpened : Kind::InterstitialOpened; }
Kind ClosedEvent(AdKind kind) { return kind == AdKind::RewardedVideo ? Kind::RewardedClosed : Kind::InterstitialClosed; }
Kind ShowFailedEvent(AdKind kind) { return kind == AdKind::RewardedVideo ? Kind::RewardedShowFailed : Kind::InterstitialShowFailed; }

const char* KindName(AdKind kind)
{
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded video";
    }
    return "ad";
}

// splitmix64: the network's own dice, so that ads never shift the game's random sequence.
std::uint64_t NextBits(std::uint64_t& state)
{
    // The step and the multiplications rely on unsigned arithmetic wrapping. The same starting
    // state gives the same sequence.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// The seed is read from settings_, not from the moved parameter, so settings_ has to be
// initialised before randomState_. The first dice are already rolled in here, by StartLoad.
SimulatedAdMediation::SimulatedAdMediation(AdSettings settings, bool adsCloseThemselves)
    : settings_(std::move(settings)), adsCloseThemselves_(adsCloseThemselves), randomState_(settings_.seed)
{
    // The network is started before the game asks for anything, so rewarded videos start
    // loading at once.
    StartLoad(AdKind::RewardedVideo);
}

SimulatedAdMediation::~SimulatedAdMediation() = default;

const AdUnitSettings& SimulatedAdMediation::Unit(AdKind kind) const
{
    switch (kind) {
    case AdKind::Banner: return settings_.banner;
    case AdKind::Interstitial: return settings_.interstitial;
    case AdKind::RewardedVideo: return settings_.rewardedVideo;
    }
    return settings_.interstitial;
}

bool SimulatedAdMediation::Roll(double chance)
{
    // The top 53 bits, as many as a double holds exactly, are scaled to the range from 0 up to but
    // not including 1. A chance of 0 therefore never succeeds and a chance of 1 always does.
    const double unit = static_cast<double>(NextBits(randomState_) >> 11) * 0x1.0p-53;
    return unit < chance;
}

SimulatedAdMediation::LoadOutcome SimulatedAdMediation::RollLoad(AdKind kind)
{
    const AdUnitSettings& unit = Unit(kind);
    // The fill rate applies only to loads that did not fail: with loadFails 0.1 and fillRate 0.9,
    // 10% end in a network error, 81% are filled and 9% find no ad.
    if (Roll(unit.loadFails))
        return LoadOutcome::NetworkError;
    return Roll(unit.fillRate) ? LoadOutcome::Filled : LoadOutcome::NoFill;
}

SimulatedAdMediation::ShowPlan SimulatedAdMediation::RollShowPlan(AdKind kind)
{
    const AdUnitSettings& unit = Unit(kind);
    // Each chance applies only to shows that got past the ones before it: with showFails and
    // showFailsAfterOpen both 0.5, a quarter of the shows fail after opening. The number of rolls
    // depends on the result, so reordering these changes what a given seed produces.
    if (Roll(unit.showFails))
        return ShowPlan::FailBeforeOpen;
    if (Roll(unit.showFailsAfterOpen))
        return ShowPlan::FailAfterOpen;
    if (kind != AdKind::RewardedVideo)
        return ShowPlan::Normal;
    if (Roll(unit.closedBeforeReward))
        return ShowPlan::ClosedBeforeReward;
    if (Roll(unit.rewardAfterClose))
        return ShowPlan::RewardAfterClose;
    return ShowPlan::Normal;
}

void SimulatedAdMediation::SetTrackNetworkState(bool enabled)
{
    trackNetworkState_ = enabled;
    DebugNote(enabled ? "network state tracking on" : "network state tracking off");
}

void SimulatedAdMediation::SetAdaptersDebug(bool enabled) { adaptersDebug_ = enabled; }

void SimulatedAdMediation::ValidateIntegration()
{
    if (!settings_.developmentBuild)
        return;
    engine::Log::Info("Ad integration check: banner, interstitial and rewarded video adapters present (fill rates {}, {}, {})",
                      settings_.banner.fillRate, settings_.interstitial.fillRate, settings_.rewardedVideo.fillRate);
    for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo}) {
        const AdUnitSettings& unit = Unit(kind);
        // Either value is enough by itself, since no roll falls below 0 and every roll falls below
        // 1.
        if (unit.fillRate <= 0 || unit.loadFails >= 1)
            engine::Log::Warning("Ad integration check: no {} can ever load with these settings", KindName(kind));
    }
}

void SimulatedAdMediation::LoadBanner(BannerSize /*size*/, BannerPosition /*position*/)
{
    // Only a load under way blocks a new one; a banner that is already loaded may be loaded again.
    if (bannerLoading_) {
        DebugNote("banner load ignored: one is already under way");
        return;
    }
    StartLoad(AdKind::Banner);
}

void SimulatedAdMediation::LoadInterstitial()
{
    // At most one interstitial is held at a time. An ignored request gets no event of its own.
    if (interstitialLoading_ || interstitialReady_) {
        DebugNote("interstitial load ignored: one is already loading or ready");
        return;
    }
    StartLoad(AdKind::Interstitial);
}

void SimulatedAdMediation::StartLoad(AdKind kind)
{
    switch (kind) {
    case AdKind::Banner: bannerLoading_ = true; break;
    case AdKind::Interstitial: interstitialLoading_ = true; break;
    case AdKind::RewardedVideo: rewardedLoading_ = true; break;
    }
    // Rolled when the load starts, so the dice are used in the order of the requests, whatever the
    // load times are.
    const LoadOutcome outcome = RollLoad(kind);
    queue_.Post(Delay::RealSeconds(Unit(kind).loadSeconds), [this, kind, outcome] { FinishLoad(kind, outcome); });
}

void SimulatedAdMediation::FinishLoad(AdKind kind, LoadOutcome outcome)
{
    AdError error;
    if (outcome == LoadOutcome::NoFill)
        error = {"No ad to show", AdErrorCode::kNoFill};
    else if (outcome == LoadOutcome::NetworkError)
        error = {"Network error while loading", AdErrorCode::kNetworkError};
    const bool filled = outcome == LoadOutcome::Filled;

    switch (kind) {
    case AdKind::Banner:
        bannerLoading_ = false;
        Deliver(filled ? AdEvent::Of(Kind::BannerLoaded) : AdEvent::Failure(Kind::BannerLoadFailed, error));
        break;
    case AdKind::Interstitial:
        // Cleared before the event goes out, so that a handler of the failure can ask for another
        // load at once.
        interstitialLoading_ = false;
        Deliver(filled ? AdEvent::Of(Kind::InterstitialReady) : AdEvent::Failure(Kind::InterstitialLoadFailed, error));
        break;
    case AdKind::RewardedVideo:
        rewardedLoading_ = false;
        if (filled) {
            Deliver(AdEvent::Availability(true));
        } else {
            // The game never hears of rewarded load failures; the network keeps trying.
            DebugNote("rewarded video load failed: " + error.description);
            ScheduleRewardedReload();
        }
        break;
    }
}

void SimulatedAdMediation::ShowInterstitial()
{
    // Tested before readiness, so while an ad is in progress the answer is "already showing" even
    // if no interstitial is ready. show_ is also set before the ad opens and while it closes.
    if (show_) {
        RefuseShow(AdKind::Interstitial, {"Another ad is showing", AdErrorCode::kAlreadyShowing});
        return;
    }
    if (!interstitialReady_) {
        RefuseShow(AdKind::Interstitial, {"No interstitial is ready", AdErrorCode::kNotReady});
        return;
    }
    // The ad is used up here even if the show then fails before opening, and interstitials do not
    // reload by themselves.
    interstitialReady_ = false;
    BeginShow(AdKind::Interstitial, {});
}

void SimulatedAdMediation::ShowRewardedVideo(std::string_view placementName)
{
    if (show_) {
        RefuseShow(AdKind::RewardedVideo, {"Another ad is showing", AdErrorCode::kAlreadyShowing});
        return;
    }
    if (!rewardedAvailable_) {
        RefuseShow(AdKind::RewardedVideo, {"No rewarded video is available", AdErrorCode::kNotReady});
        return;
    }
    // The flag drops at once, while the event that announces it waits for the next frame.
    rewardedAvailable_ = false;
    queue_.Post(Delay::NextFrame(), [this] { Deliver(AdEvent::Availability(false)); });
    BeginShow(AdKind::RewardedVideo, std::string(placementName));
}

void SimulatedAdMediation::RefuseShow(AdKind kind, AdError error)
{
    // Not tracked as part of the current show, so closing the ad on screen does not cancel this
    // answer.
    queue_.Post(Delay::NextFrame(), [this, kind, error] { Deliver(AdEvent::Failure(ShowFailedEvent(kind), error)); });
}

void SimulatedAdMediation::BeginShow(AdKind kind, std::string placement)
{
    const ShowPlan plan = RollShowPlan(kind);
    // Set before anything opens, so a second request in the same frame is refused.
    show_ = Show{kind, std::move(placement), plan, Unit(kind).showSeconds};
    if (plan == ShowPlan::FailBeforeOpen) {
        Track(queue_.Post(Delay::NextFrame(), [this] {
            // show_ is still set while the handlers run, so a show requested from one of them is
            // refused as already showing. An ad that never opened gets no closed event.
            Deliver(AdEvent::Failure(ShowFailedEvent(show_->kind), {"The ad could not be shown", AdErrorCode::kShowFailed}));
            const bool rewarded = show_->kind == AdKind::RewardedVideo;
            show_.reset();
            if (rewarded)
                ScheduleRewardedReload();
        }));
        return;
    }
    Track(queue_.Post(Delay::NextFrame(), [this] { Open(); }));
}

void SimulatedAdMediation::Open()
{
    show_->opened = true;
    show_->openedAt = queue_.Now();
    const double length = show_->length;
    if (show_->plan == ShowPlan::FailAfterOpen) {
        // With a length of 5 seconds the failure comes after 2.5.
        Track(queue_.Post(Delay::RealSeconds(length / 2), [this] { FailOpenShow(); }));
    } else {
        Track(queue_.Post(Delay::RealSeconds(length), [this] { CountdownOver(); }));
        // The early close at half length cancels the countdown, so no reward falls due. When ads
        // wait for the player, this plan does nothing by itself and the countdown runs as in a
        // normal show.
        if (show_->plan == ShowPlan::ClosedBeforeReward && adsCloseThemselves_)
            Track(queue_.Post(Delay::RealSeconds(length / 2), [this] { Finish(); }));
    }
    // Raised last, once the timers are tracked, so that a handler calling CloseCurrentAd can
    // cancel them.
    Deliver(AdEvent::Of(OpenedEvent(show_->kind)));
}

void SimulatedAdMediation::CountdownOver()
{
    show_->countdownOver = true;
    // For RewardAfterClose the reward is held back here; Finish sees that it is still owed and
    // delivers it after the closed event.
    if (show_->kind == AdKind::RewardedVideo && show_->plan != ShowPlan::RewardAfterClose) {
        show_->rewardGiven = true;
        Deliver(AdEvent::Rewarded(show_->placement));
    }
    // If a reward handler has just called CloseCurrentAd, Finish cancels the close that call
    // posted, so the closed event comes once.
    if (show_ && adsCloseThemselves_)
        Finish();
}

void SimulatedAdMediation::FailOpenShow()
{
    // The failure is followed by the closed event from Finish. The countdown never ended, so a
    // rewarded video pays nothing.
    Deliver(AdEvent::Failure(ShowFailedEvent(show_->kind), {"The ad stopped playing", AdErrorCode::kShowFailed}));
    if (show_)
        Finish();
}

void SimulatedAdMediation::Finish()
{
    if (!show_)
        return;
    const Show ended = std::move(*show_);
    // Emptied before the closed event, so that a handler can start the next show without being
    // refused.
    show_.reset();
    for (const CallbackQueue::Id id : ended.pending)
        queue_.Cancel(id);

    // An ad closed before its countdown ended owes nothing, and a reward already given is not
    // given twice.
    const bool owedReward = ended.kind == AdKind::RewardedVideo && ended.countdownOver && !ended.rewardGiven;
    Deliver(AdEvent::Of(ClosedEvent(ended.kind)));
    // The placement is copied because the show is gone by then. The callback belongs to no show,
    // so a new one cannot cancel it.
    if (owedReward)
        queue_.Post(Delay::NextFrame(), [this, placement = ended.placement] { Deliver(AdEvent::Rewarded(placement)); });
    if (ended.kind == AdKind::RewardedVideo)
        ScheduleRewardedReload();
}

// The wait comes on top of the load time: with reloadSeconds 5 and loadSeconds 1, a filled load
// makes the next video available after about 6 seconds.
void SimulatedAdMediation::ScheduleRewardedReload()
{
    queue_.Post(Delay::RealSeconds(settings_.rewardedVideo.reloadSeconds), [this] { StartLoad(AdKind::RewardedVideo); });
}

std::optional<AdScreen> SimulatedAdMediation::CurrentAd() const
{
    // An ad being closed disappears from the window at once, although its closed event follows a
    // frame later.
    if (!show_ || !show_->opened || show_->closing)
        return std::nullopt;
    // Opened at 10 with a length of 5, an ad has 3 seconds left at 12, and 0 rather than -1 at 16
    // if it still waits to be closed.
    const double remaining = std::max(0.0, show_->openedAt + show_->length - queue_.Now());
    return AdScreen{show_->kind, show_->placement, remaining};
}

void SimulatedAdMediation::CloseCurrentAd()
{
    if (!show_ || !show_->opened || show_->closing)
        return;
    // A second close request before Finish runs is ignored.
    show_->closing = true;
    // Without this the countdown or a planned failure could still fire before the close and give a
    // reward or report an error.
    for (const CallbackQueue::Id id : show_->pending)
        queue_.Cancel(id);
    show_->pending.clear();
    Track(queue_.Post(Delay::NextFrame(), [this] { Finish(); }));
}

void SimulatedAdMediation::Deliver(const AdEvent& event)
{
    // State changes before the event is raised, so a handler that acts on it finds the flags
    // already matching. Interstitial readiness is only set here; ShowInterstitial clears it.
    switch (event.kind) {
    case Kind::BannerLoaded: bannerLoaded_ = true; break;
    case Kind::BannerLoadFailed: bannerLoaded_ = false; break;
    case Kind::InterstitialReady: interstitialReady_ = true; break;
    case Kind::RewardedAvailabilityChanged: rewardedAvailable_ = event.available; break;
    default: break;
    }
    // A code of 0 means the event carries no error, so the description is left out.
    DebugNote(std::string(AdEventName(event.kind)) + (event.error.code != 0 ? " (" + event.error.description + ")" : ""));
    event.RaiseOn(*this);
}

void SimulatedAdMediation::DebugNote(std::string_view note) const
{
    if (adaptersDebug_ && settings_.developmentBuild)
        engine::Log::Info("Ad adapter debug: {}", note);
}

} // namespace platform
