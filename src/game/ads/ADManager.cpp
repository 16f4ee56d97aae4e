/*
 * Runs the banner, interstitial and rewarded ads for the game and tells callers how each show
 * ended. Awake subscribes to the ad network, and the first loads wait until the publisher SDK
 * reports that it is ready. A caller fills the outcome slots and then asks for a show; the
 * network's events later choose which slot runs. Pending flags tie an event to a show that still
 * awaits its outcome, while pausing, freezing and reloading go on even when nobody is waiting.
 */
#include "game/ads/ADManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/frame/GamePause.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(ADManager)
{
    // The first two are starting values: UpdateConfig can replace them with remote ones once the
    // publisher SDK is ready.
    type.Field("interFreezeTime", &ADManager::interFreezeTime)
        .Field("minLevelToShowInter", &ADManager::minLevelToShowInter)
        .Field("rewardGraceSeconds", &ADManager::rewardGraceSeconds)
        .Field("networkSettings", &ADManager::networkSettings);
}

namespace {

// Caps the wait: a seventh failure in a row is clamped to exponent 6, and ldexp(1, 6) gives 64
// seconds again.
constexpr int kMaxBackOffExponent = 6;
constexpr std::string_view kInterstitialsTimerKey = "InterstitialsTimer";
constexpr std::string_view kInterstitialsLevelsKey = "InterstitialsLevels";
const std::string kInterSlotName = "onInterAdShowedOrFailed";
const std::string kRewardedSlotName = "onRewardedAdRewarded";
const std::string kDiscardedSlotName = "onRewardedAdFailedOrDiscarded";

// Looked up on each use and not kept, so a network installed later is the one that gets called.
platform::IAdMediation& Ads() { return platform::Services::Ads(); }
platform::IPublisherSdk& Publisher() { return platform::Services::Publisher(); }

// 2, 4, 8, 16, 32, 64, 64, ... seconds for the 1st, 2nd, ... failure in a row.
float BackOffSeconds(std::int32_t attempts) { return std::ldexp(1.0f, std::clamp(attempts, 0, kMaxBackOffExponent)); }

std::string ErrorText(const platform::AdError& error)
{
    return fmt::format("Description = {0}. ErrorCode = {1}. Code = {1} ", error.description, error.code);
}

// The ad holds the pause in its own name, so a level report or the settings window that holds
// the game still as well keeps it still after the ad has closed.
void PauseGame(const ADManager& owner)
{
    if (Observer* hub = Observer::Instance())
        hub->PauseGame(owner);
    else
        GamePause::Hold(owner, PauseKind::Pause);
}

void ResumeGame(const ADManager& owner)
{
    if (Observer* hub = Observer::Instance())
        hub->ResumeGame(owner);
    else
        GamePause::Release(owner, PauseKind::Pause);
}

} // namespace

ADManager::ADManager()
{
    onInterAdShowedOrFailed.Add([] { engine::Log::Info(kInterSlotName); });
    onRewardedAdRewarded.Add([] { engine::Log::Info(kRewardedSlotName); });
    onRewardedAdFailedOrDiscarded.Add([] { engine::Log::Info(kDiscardedSlotName); });
}

void ADManager::Awake()
{
    // Done before anything is subscribed, so a removed duplicate leaves subscribedAds_ null and
    // OnDestroy has nothing to undo for it.
    for (ADManager* other : engine::FindObjectsOfType<ADManager>()) {
        if (other != this) {
            engine::Log::Warning("ADManager on '{}': an ad manager already serves this run; this one is removed", gameObject().name());
            engine::Destroy(this);
            return;
        }
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    SubscribeToAdNetwork(Ads());
    engine::SceneManager::sceneUnloaded().Add(this, &ADManager::OnSceneUnloaded);
    Publisher().AddReadyListener([this] { UpdateConfig(); }, this);
    Publisher().AddReadyListener([this] { InitializeAdNetwork(); }, this);
}

void ADManager::OnDestroy()
{
    // Null means this manager never subscribed, as with a duplicate turned away in Awake.
    if (subscribedAds_ == nullptr)
        return;
    // A test may have installed another network since; the old one took its events with it.
    if (&Ads() == subscribedAds_)
        UnsubscribeFromAdNetwork(Ads());
    subscribedAds_ = nullptr;
    engine::SceneManager::sceneUnloaded().Remove(this, &ADManager::OnSceneUnloaded);
}

void ADManager::SubscribeToAdNetwork(platform::IAdMediation& ads)
{
    // Remembered only to be compared in OnDestroy, which must not unsubscribe from a different
    // network.
    subscribedAds_ = &ads;
    ads.rewardedVideoAvailabilityChanged.Add(this, &ADManager::OnRewardedAvailabilityChanged);
    ads.rewardedVideoShowFailed.Add(this, &ADManager::OnRewardedShowFailed);
    ads.rewardedVideoClosed.Add(this, &ADManager::OnRewardedClosed);
    ads.rewardedVideoRewarded.Add(this, &ADManager::OnRewardedRewarded);
    ads.rewardedVideoOpened.Add(this, &ADManager::PauseForAd);
    // Closing has two handlers: one settles the outcome, the other resumes the game. The pause
    // pair is shared by both kinds of full-screen ad.
    ads.rewardedVideoClosed.Add(this, &ADManager::ResumeAfterAd);
    ads.bannerLoaded.Add(this, &ADManager::OnBannerLoaded);
    ads.bannerLoadFailed.Add(this, &ADManager::OnBannerLoadFailed);
    ads.interstitialReady.Add(this, &ADManager::OnInterstitialReady);
    ads.interstitialLoadFailed.Add(this, &ADManager::OnInterstitialLoadFailed);
    ads.interstitialShowFailed.Add(this, &ADManager::OnInterstitialShowFailed);
    ads.interstitialClosed.Add(this, &ADManager::OnInterstitialClosed);
    ads.interstitialOpened.Add(this, &ADManager::PauseForAd);
    ads.interstitialClosed.Add(this, &ADManager::ResumeAfterAd);
}

void ADManager::UnsubscribeFromAdNetwork(platform::IAdMediation& ads)
{
    // Mirrors SubscribeToAdNetwork in reverse; an event added there needs its removal here, or the
    // network would keep calling a destroyed manager.
    ads.interstitialClosed.Remove(this, &ADManager::ResumeAfterAd);
    ads.interstitialOpened.Remove(this, &ADManager::PauseForAd);
    ads.interstitialClosed.Remove(this, &ADManager::OnInterstitialClosed);
    ads.interstitialShowFailed.Remove(this, &ADManager::OnInterstitialShowFailed);
    ads.interstitialLoadFailed.Remove(this, &ADManager::OnInterstitialLoadFailed);
    ads.interstitialReady.Remove(this, &ADManager::OnInterstitialReady);
    ads.bannerLoadFailed.Remove(this, &ADManager::OnBannerLoadFailed);
    ads.bannerLoaded.Remove(this, &ADManager::OnBannerLoaded);
    ads.rewardedVideoClosed.Remove(this, &ADManager::ResumeAfterAd);
    ads.rewardedVideoOpened.Remove(this, &ADManager::PauseForAd);
    ads.rewardedVideoRewarded.Remove(this, &ADManager::OnRewardedRewarded);
    ads.rewardedVideoClosed.Remove(this, &ADManager::OnRewardedClosed);
    ads.rewardedVideoShowFailed.Remove(this, &ADManager::OnRewardedShowFailed);
    ads.rewardedVideoAvailabilityChanged.Remove(this, &ADManager::OnRewardedAvailabilityChanged);
}

// --- Readiness ---------------------------------------------------------------------------------

void ADManager::UpdateConfig()
{
    const float freeze = Publisher().GetRemoteFloat(kInterstitialsTimerKey, interFreezeTime);
    // Rejects NaN, infinity and negative lengths. With 30 in place, a remote -5 is logged and 30
    // stays, while a remote 0 is accepted.
    if (std::isfinite(freeze) && freeze >= 0)
        interFreezeTime = freeze;
    else
        engine::Log::Warning("ADManager: remote value \"{}\" = {} is not a length of time; keeping {} s", kInterstitialsTimerKey, freeze, interFreezeTime);
    minLevelToShowInter = Publisher().GetRemoteInt(kInterstitialsLevelsKey, minLevelToShowInter);
}

void ADManager::InitializeAdNetwork()
{
    // A publisher SDK that reports readiness twice must not start a second banner and load.
    if (adNetworkInitialized_)
        return;
    // Set before the network is touched, so a second ready report arriving during these calls also
    // returns early.
    adNetworkInitialized_ = true;
    const AdNetworkSettings* settings = networkSettings.Get();
    if (settings == nullptr)
        engine::Log::Warning("ADManager on '{}': no ad network settings; adapter debug and integration checks stay off", gameObject().name());
    // Without settings, network state tracking is on but adapter debug is off; the two conditions
    // differ on purpose in how they treat null.
    Ads().SetTrackNetworkState(settings == nullptr || settings->trackNetworkState);
    Ads().SetAdaptersDebug(settings != nullptr && settings->adaptersDebug);
    if (settings != nullptr && settings->validateIntegration)
        Ads().ValidateIntegration();
    LoadBanner();
    LoadInterstitial();
}

// --- Interstitials -----------------------------------------------------------------------------

void ADManager::ShowInterstitialAd()
{
    if (!Ads().IsInterstitialReady()) {
        engine::Log::Info("INTERSTITIAL AD NOT READY");
        RefuseInterstitial(true);
        return;
    }
    if (!Publisher().CanShowInterstitial() || PlayerProgress::CurrentUILevel() < minLevelToShowInter) {
        engine::Log::Info("CAN NOT SHOW INTERSTITIAL AD");
        RefuseInterstitial(true);
        return;
    }
    // The ad found ready above has not been used, so this refusal asks for no new load.
    if (isInterFreezed) {
        engine::Log::Info("INTERSTITIAL AD FREEZED (freeze time == {0})", interFreezeTime);
        RefuseInterstitial(false);
        return;
    }
    engine::Log::Info("SHOW INTERSTITIAL AD");
    // Raised before the call, so a network that reports failure or closing from inside it still
    // finds the show pending.
    interShowPending_ = true;
    Ads().ShowInterstitial();
}

bool ADManager::CanShowInter() const
{
    return !isInterFreezed && Ads().IsInterstitialReady() && Publisher().CanShowInterstitial() && PlayerProgress::CurrentUILevel() > minLevelToShowInter;
}

// A refusal runs the same outcome as a finished ad, so a caller that continues from the slot is
// not left waiting.
void ADManager::RefuseInterstitial(bool loadAnother)
{
    RunOutcome(Outcome::InterShowedOrFailed);
    if (loadAnother)
        LoadInterstitial();
}

// The next load failure starts again from the 2 second wait.
void ADManager::OnInterstitialReady() { interRetryAttempt = 0; }

void ADManager::OnInterstitialLoadFailed(const platform::AdError& error)
{
    engine::Log::Info("Interstitial LOAD failed." + ErrorText(error));
    ScheduleRetry(interRetry_, interRetryAttempt, &ADManager::LoadInterstitial);
}

void ADManager::OnInterstitialShowFailed(const platform::AdError& error)
{
    engine::Log::Info("Interstitial SHOW failed." + ErrorText(error));
    // Down when the outcome has already run or the scene has gone; the reload and the resume below
    // are still needed then.
    if (interShowPending_)
        RunOutcome(Outcome::InterShowedOrFailed);
    LoadInterstitial();
    // A show can fail after it opened; no "closed" follows to resume the game then.
    ResumeAfterAd();
}

void ADManager::OnInterstitialClosed()
{
    interRetryAttempt = 0;
    engine::Log::Info("Interstitial ad showed.");
    if (interShowPending_)
        RunOutcome(Outcome::InterShowedOrFailed);
    LoadInterstitial();
    // The freeze counts from the close, so time spent watching does not use it up.
    StartFreeze();
}

// --- Rewarded videos ---------------------------------------------------------------------------

void ADManager::ShowRewardedAd(RewardedVideoPlacement placementName)
{
    // A new show settles the previous one: its reward, if any, is not coming any more.
    SettleLateReward(Outcome::RewardedAdFailedOrDiscarded);
    const std::string_view placement = engine::EnumName(placementName);
    // A number cast to the enum without a matching member has no name to send to the network.
    if (placement.empty()) {
        engine::Log::Error("ADManager: rewarded video placement {} is not a placement; nothing is shown", static_cast<int>(placementName));
        RunOutcome(Outcome::RewardedAdFailedOrDiscarded);
        return;
    }
    if (!Ads().IsRewardedVideoAvailable()) {
        engine::Log::Info("REWARDED VIDEO AD NOT READY");
        RunOutcome(Outcome::RewardedAdFailedOrDiscarded);
        return;
    }
    engine::Log::Info("SHOW REWARDED VIDEO AD");
    // Raised before the call for the same reason as with interstitials.
    rewardedShowPending_ = true;
    Ads().ShowRewardedVideo(placement);
}

bool ADManager::IsRewardedReady() const { return Ads().IsRewardedVideoAvailable(); }

void ADManager::OnRewardedAvailabilityChanged(bool available)
{
    engine::Log::Info(available ? "Rewarded ad available." : "Rewarded ad not available");
}

void ADManager::OnRewardedShowFailed(const platform::AdError& error)
{
    engine::Log::Info("Rewarded video SHOW failed." + ErrorText(error));
    if (rewardedShowPending_)
        RunOutcome(Outcome::RewardedAdFailedOrDiscarded);
    ResumeAfterAd();
}

void ADManager::OnRewardedClosed()
{
    // When the reward came before the close, RunOutcome has lowered the flag already, and the
    // close must not count as a discard.
    if (!rewardedShowPending_)
        return;
    // Written as a negation so that NaN, like zero or a negative grace, means deciding at once.
    if (!(rewardGraceSeconds > 0)) {
        RunOutcome(Outcome::RewardedAdFailedOrDiscarded);
        return;
    }
    // From here the open outcome is held in lateReward_ and not by the flag, which leaves exactly
    // one of the two to settle it.
    rewardedShowPending_ = false;
    // Networks may report the reward just after the close; the decision waits for it a moment.
    lateReward_ = TakeSlots();
    lateRewardWait_ = StartSequence(WaitForLateReward());
}

void ADManager::OnRewardedRewarded(const std::string& /*placement*/)
{
    engine::Log::Info("Rewarded ad rewarded.");
    // With a grace of 1 second, a reward 0.4 s after the close is settled here. One that comes
    // after 1.5 s finds neither lateReward_ nor the flag, and is ignored.
    if (lateReward_) {
        SettleLateReward(Outcome::RewardedAdRewarded);
        StartFreeze();
        return;
    }
    if (!rewardedShowPending_)
        return;
    RunOutcome(Outcome::RewardedAdRewarded);
    StartFreeze();
}

engine::Sequence ADManager::WaitForLateReward()
{
    co_await engine::Wait::RealSeconds(rewardGraceSeconds);
    // Does nothing if the reward or a new show has settled it in the meantime.
    SettleLateReward(Outcome::RewardedAdFailedOrDiscarded);
}

void ADManager::SettleLateReward(Outcome outcome)
{
    if (!lateReward_)
        return;
    // Moved out and reset before any handler runs, so a handler that calls ShowRewardedAd does not
    // settle the same reward twice.
    const TakenSlots slots = std::move(*lateReward_);
    lateReward_.reset();
    StopSequence(lateRewardWait_);
    lateRewardWait_ = {};
    RunChosen(slots, outcome);
}

// --- Outcome slots -----------------------------------------------------------------------------

void ADManager::RunOutcome(Outcome outcome)
{
    // Lowered before the handler runs, so a handler may start another show and have its flag
    // survive.
    if (outcome == Outcome::InterShowedOrFailed)
        interShowPending_ = false;
    else
        rewardedShowPending_ = false;
    RunChosen(TakeSlots(), outcome);
}

ADManager::TakenSlots ADManager::TakeSlots()
{
    // All three are taken together although one outcome is run, so the handlers for the other
    // outcomes of that show are dropped with it.
    return {onInterAdShowedOrFailed.Take(), onRewardedAdRewarded.Take(), onRewardedAdFailedOrDiscarded.Take()};
}

void ADManager::RunChosen(const TakenSlots& slots, Outcome outcome)
{
    switch (outcome) {
    case Outcome::InterShowedOrFailed: AdCallbackSlot::Run(slots.inter, kInterSlotName); break;
    case Outcome::RewardedAdRewarded: AdCallbackSlot::Run(slots.rewarded, kRewardedSlotName); break;
    case Outcome::RewardedAdFailedOrDiscarded: AdCallbackSlot::Run(slots.discarded, kDiscardedSlotName); break;
    }
}

// A reward still being waited for is dropped without running its discard handler. The show flags
// are left alone; OnSceneUnloaded lowers them itself.
void ADManager::ClearAdEvents()
{
    onInterAdShowedOrFailed.Clear();
    onRewardedAdRewarded.Clear();
    onRewardedAdFailedOrDiscarded.Clear();
    lateReward_.reset();
    StopSequence(lateRewardWait_);
    lateRewardWait_ = {};
}

void ADManager::OnSceneUnloaded(const engine::SceneInfo& /*scene*/)
{
    // The handlers belong to objects of the scene that went; an outcome arriving now has no one
    // to tell.
    ClearAdEvents();
    // An ad still on screen now closes without running an outcome, but pausedByAd_ is kept so that
    // its close can resume the game.
    interShowPending_ = false;
    rewardedShowPending_ = false;
}

// --- Pause and freeze --------------------------------------------------------------------------

void ADManager::PauseForAd()
{
    pausedByAd_ = true;
    PauseGame(*this);
}

void ADManager::ResumeAfterAd()
{
    // A show that fails before opening never paused the game, so there is no hold to release.
    if (!pausedByAd_)
        return;
    pausedByAd_ = false;
    ResumeGame(*this);
}

void ADManager::StartFreeze()
{
    isInterFreezed = true;
    // Restarts the count: with a 30 second freeze, a second ad ending 10 seconds in keeps
    // interstitials frozen until 40. Left running, the old wait would lift the freeze at 30.
    StopSequence(freezeInterShow);
    freezeInterShow = StartSequence(Freeze());
}

engine::Sequence ADManager::Freeze()
{
    co_await engine::Wait::RealSeconds(interFreezeTime);
    isInterFreezed = false;
    freezeInterShow = {};
}

// --- Loads and back-off ------------------------------------------------------------------------

void ADManager::LoadBanner() { Ads().LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom); }

void ADManager::LoadInterstitial() { Ads().LoadInterstitial(); }

void ADManager::OnBannerLoaded() { Ads().DisplayBanner(); }

void ADManager::OnBannerLoadFailed(const platform::AdError& error)
{
    engine::Log::Info("Banner LOAD failed." + ErrorText(error));
    Ads().HideBanner();
    ScheduleRetry(bannerRetry_, bannerRetryAttempt, &ADManager::LoadBanner);
}

void ADManager::ScheduleRetry(engine::SequenceHandle& pending, std::int32_t& attempts, void (ADManager::*load)())
{
    // Stops at the largest value because signed overflow is undefined; the wait has long been at
    // its cap by then.
    if (attempts < std::numeric_limits<std::int32_t>::max())
        ++attempts;
    // One retry at a time per kind of ad: a newer failure replaces the waiting retry.
    StopSequence(pending);
    // The count is raised first, so the first failure waits 2 seconds and the third 8.
    pending = StartSequence(RetryAfter(BackOffSeconds(attempts), load));
}

// The load is passed as a member pointer so that banners and interstitials share one back-off path
// while keeping separate counters and handles.
engine::Sequence ADManager::RetryAfter(float delay, void (ADManager::*load)())
{
    co_await engine::Wait::Seconds(delay);
    (this->*load)();
}

// --- Placements --------------------------------------------------------------------------------

RewardedVideoPlacement ADManager::UpgradePlacementBy(UpgradeType upgradeType)
{
    switch (upgradeType) {
    case UpgradeType::DamageMultiplierUpgrade: return RewardedVideoPlacement::Attack_Upgrade;
    case UpgradeType::MoneyBonusUpgrade: return RewardedVideoPlacement::Coin_Upgrade;
    case UpgradeType::PlayerHealthUpgrade: return RewardedVideoPlacement::Health_Upgrade;
    }
    // Reached only by a number outside the cases above, since each of them returns.
    throw std::out_of_range("Unexpected upgrade type. (Parameter 'upgradeType')");
}

} // namespace game
