/*
 * Tests ADManager's rules for when ads load, show, retry and report back, by running a boot scene
 * frame by frame against scripted doubles of the ad network and the publisher SDK. A test scripts
 * the network's answers, boots the scene, adds its listeners, asks for an ad and steps frames,
 * then compares slot counts, the network's call log, the time scale and the log. Scripts and
 * server values go in before the call that uses them, and listeners before the request, since a
 * refusal answers inside the call itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/ads/ADManager.h"
#include "game/frame/Observer.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

using platform::AdEvent;
using Call = platform::ScriptedAdMediation::Call;
using Kind = AdEvent::Kind;

constexpr int kFramesPerSecond = 60;

// The argument is pasted in as raw JSON, so a path brings its own quotes and null goes in bare.
// The tests' timings rest on the numbers here: a freeze of 10 seconds, a minimum level of 3 and a
// grace of 1 second.
std::string BootScene(const std::string& networkSettings = "\"ads-settings/Development.json\"")
{
    return R"({"objects": [
      {"name": "Frame", "components": [{"type": "Observer"}]},
      {"name": "Ads", "components": [{"type": "ADManager", "interFreezeTime": 10, "minLevelToShowInter": 3,
                                      "rewardGraceSeconds": 1, "networkSettings": )" +
           networkSettings + "}]}]}";
}

constexpr const char* kOtherScene = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})";

// How many times each slot ran.
struct Outcomes {
    int inter = 0;
    int rewarded = 0;
    int discarded = 0;
};

// A boot scene with the ad manager over the scripted ad network and publisher SDK.
class AdManagerFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        AddScene("Boot", BootScene());
        AddScene("Other", kOtherScene);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    // Loads the boot scene and lets the publisher SDK become ready: the banner loads and shows
    // and an interstitial is ready.
    ADManager& Boot(int shownLevel = 5)
    {
        // The level is stored first and the publisher is started only once the scene stands, so
        // its readiness finds the manager there. Four frames leave time for the banner and the
        // interstitial to load.
        engine::Prefs::SetInt("currentUILevel", shownLevel);
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        publisher->Initialize();
        Frames(4);
        ADManager* manager = ADManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // The outcomes are held by reference, so they must live as long as the slots may run. An
    // outcome empties its slot, so counting a later one takes another call to Listen.
    static void Listen(ADManager& manager, Outcomes& outcomes)
    {
        manager.onInterAdShowedOrFailed.Add([&outcomes] { ++outcomes.inter; });
        manager.onRewardedAdRewarded.Add([&outcomes] { ++outcomes.rewarded; });
        manager.onRewardedAdFailedOrDiscarded.Add([&outcomes] { ++outcomes.discarded; });
    }

    // Game seconds between successive calls of `call`, for the next `gaps` calls.
    std::vector<double> SecondsBetweenCalls(const std::string& call, int gaps)
    {
        std::vector<double> seconds;
        // The first gap runs from this point, not from an earlier call, so frames spent before it
        // shorten the first measured delay.
        int seen = ads->CountCalls(call);
        double last = engine::Time::time();
        // The limit is 200 seconds of frames, enough for the longest series: 2 + 4 + 8 + 16 + 32 +
        // 64 + 64 = 190. Running out returns fewer gaps than asked for, which ExpectDelays reports
        // by size.
        for (int frame = 0; frame < 200 * kFramesPerSecond && static_cast<int>(seconds.size()) < gaps; ++frame) {
            Frames(1);
            if (ads->CountCalls(call) > seen) {
                seen = ads->CountCalls(call);
                seconds.push_back(engine::Time::time() - last);
                last = engine::Time::time();
            }
        }
        return seconds;
    }

    platform::ScriptedAdMediation* ads = nullptr;
    platform::ScriptedPublisherSdk* publisher = nullptr;
};

// --- Start -------------------------------------------------------------------------------------

struct SettingsRow {
    const char* name;
    const char* settingsField;
    std::vector<std::string> calls;
};

class AdNetworkStart : public AdManagerFixture, public ::testing::WithParamInterface<SettingsRow> {};

TEST_P(AdNetworkStart, DebugAndIntegrationChecksFollowTheBuildSettingsAndAdsLoadTheSameEitherWay)
{
    AddScene("Boot", BootScene(GetParam().settingsField));
    Boot();
    std::vector<std::string> calls = ads->calls();
    // Cuts the log to the expected length. A log that is too short is padded with empty strings
    // instead and so fails the comparison.
    calls.resize(GetParam().calls.size());
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_TRUE(ads->bannerDisplayed());
    EXPECT_TRUE(ads->IsInterstitialReady());
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_EQ(entry.message.find("-0000-spellhands-app"), std::string::npos) << "the application key is never logged: " << entry.message;
}

INSTANTIATE_TEST_SUITE_P(
    Builds, AdNetworkStart,
    ::testing::Values(
        SettingsRow{"Development", "\"ads-settings/Development.json\"",
                    {"SetTrackNetworkState on", "SetAdaptersDebug on", "ValidateIntegration", "LoadBanner", "LoadInterstitial"}},
        SettingsRow{"Store", "\"ads-settings/Store.json\"", {"SetTrackNetworkState on", "SetAdaptersDebug off", "LoadBanner", "LoadInterstitial"}},
        SettingsRow{"NoSettings", "null", {"SetTrackNetworkState on", "SetAdaptersDebug off", "LoadBanner", "LoadInterstitial"}}),
    [](const auto& info) { return std::string(info.param.name); });

using AdManagerTest = AdManagerFixture;

TEST_F(AdManagerTest, AReadinessReportedTwiceStartsTheNetworkOnce)
{
    publisher->readiness = platform::ScriptedAnswer::Twice;
    Boot();
    Frames(3);
    EXPECT_EQ(ads->CountCalls("LoadBanner"), 1);
    EXPECT_EQ(ads->CountCalls("LoadInterstitial"), 1);
}

TEST_F(AdManagerTest, TheServerPacingValuesReplaceTheSceneValuesAtReadinessAndMissingOnesKeepThem)
{
    // 45 must take the place of the scene's 10, and it has to be set before Boot because the
    // values are read at readiness.
    publisher->values.Set("InterstitialsTimer", 45);
    ADManager& paced = Boot();
    EXPECT_EQ(paced.interFreezeTime, 45.0f);
    EXPECT_EQ(paced.minLevelToShowInter, 3) << "no \"InterstitialsLevels\" on the server";

    // Ends the first run so that Boot creates a new manager from the scene's values, and the new
    // publisher double no longer holds the 45. Now -5 is refused and 10 stays, while 7 replaces 3.
    engine::Engine::Reset();
    publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
    publisher->values.Set("InterstitialsTimer", -5);
    publisher->values.Set("InterstitialsLevels", 7);
    ADManager& guarded = Boot();
    EXPECT_EQ(guarded.interFreezeTime, 10.0f) << "a negative freeze is no length of time";
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "InterstitialsTimer"));
    EXPECT_EQ(guarded.minLevelToShowInter, 7);
}

TEST_F(AdManagerTest, OneManagerServesTheRunAndASecondOneRemovesItself)
{
    Boot();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<ADManager>().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "already serves this run"));
}

// --- Interstitials -----------------------------------------------------------------------------

struct InterRow {
    const char* name;
    // Runs after Boot but before the listeners and call counts, so an ad it shows itself is not
    // counted.
    std::function<void(ADManager&, platform::ScriptedAdMediation&, platform::ScriptedPublisherSdk&)> arrange;
    const char* log;
    // True when the slot runs inside ShowInterstitialAd and the network is not asked to show.
    bool answeredAtOnce;
    // Whether the refusal requests a fresh load; one caused by the freeze does not.
    bool loadsAnother;
};

class InterstitialRequest : public AdManagerFixture, public ::testing::WithParamInterface<InterRow> {};

TEST_P(InterstitialRequest, IsRefusedAtOnceOrShownAsTheChecksDecide)
{
    ADManager& manager = Boot();
    GetParam().arrange(manager, *ads, *publisher);
    Outcomes outcomes;
    Listen(manager, outcomes);
    const int loads = ads->CountCalls("LoadInterstitial");
    const int shows = ads->CountCalls("ShowInterstitial");
    // Drops what Boot and the row's setup logged, so the expected text must come from this
    // request.
    engine::Log::ClearRecent();

    manager.ShowInterstitialAd();

    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, GetParam().log));
    EXPECT_EQ(outcomes.inter, GetParam().answeredAtOnce ? 1 : 0);
    EXPECT_EQ(ads->CountCalls("LoadInterstitial") - loads, GetParam().loadsAnother ? 1 : 0);
    EXPECT_EQ(ads->CountCalls("ShowInterstitial") - shows, GetParam().answeredAtOnce ? 0 : 1);
    EXPECT_EQ(outcomes.rewarded + outcomes.discarded, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, InterstitialRequest,
    ::testing::Values(
        InterRow{"NotReady", [](ADManager&, auto& ads, auto&) { ads.SetInterstitialReady(false); }, "INTERSTITIAL AD NOT READY", true, true},
        InterRow{"RefusedByThePublisher", [](ADManager&, auto&, auto& publisher) { publisher.interstitialAllowed = false; }, "CAN NOT SHOW INTERSTITIAL AD",
                 true, true},
        InterRow{"BelowTheMinimumLevel", [](ADManager&, auto&, auto&) { engine::Prefs::SetInt("currentUILevel", 2); }, "CAN NOT SHOW INTERSTITIAL AD", true,
                 true},
        InterRow{"Frozen",
                 [](ADManager& manager, auto&, auto&) {
                     manager.ShowInterstitialAd();
                     engine::Engine::RunFrames(4);
                     ASSERT_TRUE(manager.IsInterFreezed());
                 },
                 "INTERSTITIAL AD FREEZED (freeze time == 10)", true, false},
        InterRow{"Allowed", [](ADManager&, auto&, auto&) {}, "SHOW INTERSTITIAL AD", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AShownInterstitialPausesTheGameThenReportsOnceLoadsTheNextAndFreezes)
{
    ADManager& manager = Boot();
    Outcomes outcomes;
    Listen(manager, outcomes);
    int paused = 0;
    int resumed = 0;
    Observer::Instance()->OnGamePaused.Add([&] { ++paused; });
    Observer::Instance()->OnGameResumed.Add([&] { ++resumed; });

    // The default answer opens the ad on the first frame and closes it on the second. The load
    // count of 2 below is the load at start plus the one after the close.
    manager.ShowInterstitialAd();
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "opened";
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(outcomes.inter, 0);

    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "closed";
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(outcomes.inter, 1);
    EXPECT_EQ(ads->CountCalls("LoadInterstitial"), 2);
    EXPECT_TRUE(manager.IsInterFreezed());
    EXPECT_FALSE(manager.CanShowInter());
}

TEST_F(AdManagerTest, TheFreezeRunsInRealTimeWhileTheGameIsPaused)
{
    ADManager& manager = Boot();
    manager.ShowInterstitialAd();
    Frames(2);
    ASSERT_TRUE(manager.IsInterFreezed());
    Observer::Instance()->PauseGame();

    // 590 frames fall just short of the 10-second freeze and 12 more make 602, just past its 600.
    // The paused game's time scale is 0, so a freeze counted in game time would never end here.
    Frames(10 * kFramesPerSecond - 10);
    EXPECT_TRUE(manager.IsInterFreezed());
    Frames(12);
    EXPECT_FALSE(manager.IsInterFreezed());
    EXPECT_TRUE(manager.CanShowInter());
}

TEST_F(AdManagerTest, AnInterstitialThatFailsAfterOpeningReportsOnceReloadsAtOnceAndResumesTheGame)
{
    // Scripted events arrive one a frame: the opening pauses the game, and the failure on the next
    // frame must resume it, run the slot and load again with no back-off wait.
    ads->Script(Call::ShowInterstitial, {AdEvent::Of(Kind::InterstitialOpened),
                                         AdEvent::Failure(Kind::InterstitialShowFailed, {"broken creative", platform::AdErrorCode::kShowFailed})});
    ADManager& manager = Boot();
    Outcomes outcomes;
    Listen(manager, outcomes);

    manager.ShowInterstitialAd();
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(1);
    EXPECT_EQ(outcomes.inter, 1);
    EXPECT_EQ(ads->CountCalls("LoadInterstitial"), 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no close follows a failed show";
    EXPECT_FALSE(manager.IsInterFreezed());
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log,
                                      "Interstitial SHOW failed.Description = broken creative. ErrorCode = 1005. Code = 1005 "));
}

TEST_F(AdManagerTest, AtTheMinimumLevelAnInterstitialShowsThoughCanShowInterSaysNo)
{
    // CanShowInter asks for a level above the minimum, ShowInterstitialAd for one at or above it.
    // At 3 only the second agrees, while the table of checks above has level 2 refused.
    ADManager& atMinimum = Boot(3);
    EXPECT_FALSE(atMinimum.CanShowInter());
    atMinimum.ShowInterstitialAd();
    EXPECT_EQ(ads->CountCalls("ShowInterstitial"), 1);

    engine::Prefs::SetInt("currentUILevel", 4);
    Frames(3);
    EXPECT_TRUE(atMinimum.IsInterFreezed());
    // 660 frames outlast the 600-frame freeze, so only the level, read afresh from the
    // preferences, decides the answer.
    Frames(11 * kFramesPerSecond);
    EXPECT_TRUE(atMinimum.CanShowInter());
}

// --- Rewarded videos ---------------------------------------------------------------------------

struct RewardedRow {
    const char* name;
    std::vector<AdEvent> answer;
    int rewardSentAfterFrames; // a reward the network sends by itself, -1 for none
    Outcomes expected;
    // Whether the interstitial freeze runs at the end; it follows a reward, not a discarded video.
    bool frozen;
};

class RewardedShow : public AdManagerFixture, public ::testing::WithParamInterface<RewardedRow> {};

TEST_P(RewardedShow, RunsExactlyOneOutcomeAndResumesTheGame)
{
    ads->Script(Call::ShowRewardedVideo, GetParam().answer);
    // Without this the request is refused at once and the script is never played.
    ads->SetRewardedAvailable(true);
    ADManager& manager = Boot();
    Outcomes outcomes;
    Listen(manager, outcomes);

    manager.ShowRewardedAd(RewardedVideoPlacement::End_Level_Winnings);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "opened";
    if (GetParam().rewardSentAfterFrames >= 0) {
        // The frames count from the opening, and the close comes one frame later. A reward after
        // 30 frames arrives some 29 after the close, within the 60-frame grace; after 90 the grace
        // has run out and the video is already discarded, so the reward must change nothing.
        Frames(GetParam().rewardSentAfterFrames);
        ads->Send(AdEvent::Rewarded("End_Level_Winnings"));
    }
    // 120 frames cover the rest of the script and the whole 60-frame grace.
    Frames(2 * kFramesPerSecond);

    EXPECT_EQ(outcomes.inter, GetParam().expected.inter);
    EXPECT_EQ(outcomes.rewarded, GetParam().expected.rewarded);
    EXPECT_EQ(outcomes.discarded, GetParam().expected.discarded);
    EXPECT_EQ(manager.IsInterFreezed(), GetParam().frozen);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

const AdEvent kOpened = AdEvent::Of(Kind::RewardedOpened);
const AdEvent kClosed = AdEvent::Of(Kind::RewardedClosed);
const AdEvent kRewarded = AdEvent::Rewarded({});

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedShow,
    ::testing::Values(
        RewardedRow{"RewardedThenClosed", {kOpened, kRewarded, kClosed}, -1, {0, 1, 0}, true},
        RewardedRow{"ClosedWithoutReward", {kOpened, kClosed}, -1, {0, 0, 1}, false},
        RewardedRow{"RewardJustAfterTheClose", {kOpened, kClosed, kRewarded}, -1, {0, 1, 0}, true},
        RewardedRow{"RewardHalfASecondAfterTheClose", {kOpened, kClosed}, 30, {0, 1, 0}, true},
        RewardedRow{"RewardAfterTheGracePeriod", {kOpened, kClosed}, 90, {0, 0, 1}, false},
        RewardedRow{"RewardReportedTwice", {kOpened, kRewarded, kRewarded, kClosed}, -1, {0, 1, 0}, true},
        RewardedRow{"ShowFailedAfterOpening",
                    {kOpened, AdEvent::Failure(Kind::RewardedShowFailed, {"player lost", platform::AdErrorCode::kShowFailed})},
                    -1,
                    {0, 0, 1},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AClosedVideoDecidesOnlyAfterTheGracePeriodInRealTime)
{
    ads->Script(Call::ShowRewardedVideo, {kOpened, kClosed});
    ads->SetRewardedAvailable(true);
    ADManager& manager = Boot();
    Outcomes outcomes;
    Listen(manager, outcomes);
    manager.ShowRewardedAd(RewardedVideoPlacement::Shop_Coins);
    Frames(2);
    // Paused only after the close, because closing resumes the game. 55 frames stay inside the
    // 60-frame grace and 10 more pass it, though game time stands still.
    Observer::Instance()->PauseGame();

    Frames(kFramesPerSecond - 5);
    EXPECT_EQ(outcomes.discarded, 0) << "still waiting for a late reward";
    Frames(10);
    EXPECT_EQ(outcomes.discarded, 1) << "the grace runs in real time, paused or not";
}

TEST_F(AdManagerTest, AVideoThatIsNotAvailableRunsTheDiscardedSlotAtOnce)
{
    ADManager& manager = Boot();
    Outcomes outcomes;
    Listen(manager, outcomes);
    // The scripted network has no rewarded video until a test says so, and the answer comes inside
    // this call, with no frame run.
    manager.ShowRewardedAd(RewardedVideoPlacement::Attack_Upgrade);
    EXPECT_EQ(outcomes.discarded, 1);
    EXPECT_EQ(outcomes.rewarded, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "REWARDED VIDEO AD NOT READY"));
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo Attack_Upgrade"), 0);
}

TEST_F(AdManagerTest, AVideoIsShownUnderItsPlacementNameAndAnUnknownPlacementShowsNothing)
{
    ads->SetRewardedAvailable(true);
    ADManager& manager = Boot();
    manager.ShowRewardedAd(RewardedVideoPlacement::Coin_Upgrade);
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo Coin_Upgrade"), 1);
    Frames(4);

    const std::size_t callsBefore = ads->calls().size();
    Outcomes outcomes;
    Listen(manager, outcomes);
    // A value outside the named placements has no name to send to the network, yet the caller
    // still gets its answer through the discarded slot.
    manager.ShowRewardedAd(static_cast<RewardedVideoPlacement>(42));
    EXPECT_EQ(outcomes.discarded, 1);
    EXPECT_EQ(ads->calls().size(), callsBefore) << "nothing asked of the network";
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "42"));
}

// --- Slots -------------------------------------------------------------------------------------

TEST_F(AdManagerTest, AHandlerThatAsksForAnInterstitialRefusedAtOnceRunsEachSlotOnce)
{
    // Level 1 is below the minimum of 3 and no video is available, so both requests are refused
    // inside the call. The inner refusal happens while the outer handler is still running and must
    // not run that handler again.
    ADManager& manager = Boot(1);
    int outer = 0;
    int inner = 0;
    int rewarded = 0;
    manager.onRewardedAdRewarded.Add([&] { ++rewarded; });
    manager.onRewardedAdFailedOrDiscarded.Add([&] {
        ++outer;
        manager.onInterAdShowedOrFailed.Add([&] { ++inner; });
        manager.ShowInterstitialAd();
    });

    manager.ShowRewardedAd(RewardedVideoPlacement::End_Level_Winnings);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(rewarded, 0);

    manager.ShowRewardedAd(RewardedVideoPlacement::End_Level_Winnings);
    EXPECT_EQ(outer, 1) << "the slots were emptied";
    EXPECT_EQ(inner, 1);
}

TEST_F(AdManagerTest, HandlersAddedWhileASlotRunsBelongToTheNextShow)
{
    ADManager& manager = Boot();
    int first = 0;
    int second = 0;
    // The slot has to be emptied before its handlers run: emptied afterwards, it would lose the
    // handler added here, and second would stay 0 after the next show.
    manager.onRewardedAdFailedOrDiscarded.Add([&] {
        ++first;
        manager.onRewardedAdFailedOrDiscarded.Add([&] { ++second; });
    });

    manager.ShowRewardedAd(RewardedVideoPlacement::Shop_Element);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    manager.ShowRewardedAd(RewardedVideoPlacement::Shop_Element);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    manager.ShowRewardedAd(RewardedVideoPlacement::Shop_Element);
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, AnOutcomeArrivingAfterItsSceneHasGoneCallsNothingAndTheGameStillResumes)
{
    ads->SetRewardedAvailable(true);
    ADManager& manager = Boot();
    Outcomes outcomes;
    Listen(manager, outcomes);
    manager.ShowRewardedAd(RewardedVideoPlacement::MetaGameBuild);
    // The scene changes before a frame has delivered the opening event. The manager lives on and
    // has to leave the game running, but the listeners added in the old scene are no longer
    // called.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Other"));
    Frames(5);
    EXPECT_EQ(outcomes.rewarded + outcomes.discarded + outcomes.inter, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdManagerTest, TheFirstOutcomeRunsTheSlotNamesLoggedAtConstruction)
{
    ADManager& manager = Boot();
    // No video is available, so each request produces its outcome at once. The first runs the
    // handlers that log the slot names, and emptying removes them with the rest; clearing the log
    // leaves only the second outcome to look at.
    manager.ShowRewardedAd(RewardedVideoPlacement::Unlock_Element);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "onRewardedAdFailedOrDiscarded"));
    engine::Log::ClearRecent();
    manager.ShowRewardedAd(RewardedVideoPlacement::Unlock_Element);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Log, "onRewardedAdFailedOrDiscarded")) << "emptied after the first outcome";
}

// --- Load back-off -----------------------------------------------------------------------------

void ExpectDelays(const std::vector<double>& measured, const std::vector<double>& delays)
{
    // Checked first because the loop indexes both lists by the same position. The tolerance of
    // 0.05 seconds is three frames.
    ASSERT_EQ(measured.size(), delays.size());
    // A retry is a frame behind its failure, and the wait ends on the first frame past it.
    for (std::size_t i = 0; i < delays.size(); ++i)
        EXPECT_NEAR(measured[i], delays[i], 0.05) << "retry " << i + 1;
}

TEST_F(AdManagerTest, InterstitialLoadsAreRetriedWithADoublingDelayThatAReadyAdResets)
{
    // Seven failures are queued, so the eighth load gets the default answer, an ad.
    for (int i = 0; i < 7; ++i)
        ads->Script(Call::LoadInterstitial, platform::ScriptedAdMediation::Answer(Call::LoadInterstitial, platform::ScriptedAnswer::Fail));
    engine::Prefs::SetInt("currentUILevel", 5);
    // Booted by hand: Boot would run four frames, and the time measured for the first retry starts
    // only after them.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
    publisher->Initialize();
    Frames(2);
    ASSERT_EQ(ads->CountCalls("LoadInterstitial"), 1);

    // The delay is 2 to the power of the attempt, up to 64 seconds: the sixth gives 64 and the
    // seventh is held there instead of 128.
    ExpectDelays(SecondsBetweenCalls("LoadInterstitial", 7), {2, 4, 8, 16, 32, 64, 64});
    Frames(2);
    ADManager& manager = *ADManager::Instance();
    EXPECT_EQ(manager.InterRetryAttempt(), 0) << "the eighth load found an ad";

    ads->Script(Call::LoadInterstitial, platform::ScriptedAdMediation::Answer(Call::LoadInterstitial, platform::ScriptedAnswer::Fail));
    ads->SetInterstitialReady(false);
    // The refusal requests a load, which fails. Its retry comes after 2 seconds because the ready
    // ad had set the count to 0; otherwise the wait would be 64 again.
    manager.ShowInterstitialAd();
    ExpectDelays(SecondsBetweenCalls("LoadInterstitial", 1), {2});
}

TEST_F(AdManagerTest, BannerRetriesKeepTheirDelayAcrossSceneChangesUntilTheBannerShows)
{
    for (int i = 0; i < 3; ++i)
        ads->Script(Call::LoadBanner, platform::ScriptedAdMediation::Answer(Call::LoadBanner, platform::ScriptedAnswer::Fail));
    engine::Prefs::SetInt("currentUILevel", 5);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
    publisher->Initialize();
    Frames(3);
    ASSERT_EQ(ads->CountCalls("LoadBanner"), 1);
    EXPECT_EQ(ads->CountCalls("HideBanner"), 1);

    // The wait begun in the boot scene goes on in the other one. Loading Boot again does not
    // restart the series, so the next waits are 4 and 8 rather than 2 and 4.
    engine::SceneManager::LoadScene("Other");
    ExpectDelays(SecondsBetweenCalls("LoadBanner", 1), {2});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
    ExpectDelays(SecondsBetweenCalls("LoadBanner", 2), {4, 8});
    Frames(2);
    EXPECT_TRUE(ads->bannerDisplayed());
    // Three failures leave the count at 3 even though the fourth load showed the banner, unlike
    // the interstitial count, which a ready ad returns to 0.
    EXPECT_EQ(ADManager::Instance()->BannerRetryAttempt(), 3) << "the banner count is never reset";
}

TEST_F(AdManagerTest, RetriesWaitInGameTimeAndStandStillWhileTheGameIsPaused)
{
    ads->Script(Call::LoadBanner, platform::ScriptedAdMediation::Answer(Call::LoadBanner, platform::ScriptedAnswer::Fail));
    Boot();
    Observer::Instance()->PauseGame();
    // 300 frames of pause are well over the 2-second wait, so a retry counted in real time would
    // show here. After resuming, 122 frames cover the wait of 120 and the frames around it.
    Frames(5 * kFramesPerSecond);
    EXPECT_EQ(ads->CountCalls("LoadBanner"), 1);
    Observer::Instance()->ResumeGame();
    Frames(2 * kFramesPerSecond + 2);
    EXPECT_EQ(ads->CountCalls("LoadBanner"), 2);
}

// --- Placements of upgrades --------------------------------------------------------------------

TEST(UpgradePlacementBy, GivesTheVideoPlacementOfEachUpgrade)
{
    EXPECT_EQ(ADManager::UpgradePlacementBy(UpgradeType::DamageMultiplierUpgrade), RewardedVideoPlacement::Attack_Upgrade);
    EXPECT_EQ(ADManager::UpgradePlacementBy(UpgradeType::MoneyBonusUpgrade), RewardedVideoPlacement::Coin_Upgrade);
    EXPECT_EQ(ADManager::UpgradePlacementBy(UpgradeType::PlayerHealthUpgrade), RewardedVideoPlacement::Health_Upgrade);
}

TEST(UpgradePlacementBy, RefusesAnyOtherUpgradeTypeNamingTheParameter)
{
    for (const int outside : {-1, 3, 100}) {
        try {
            (void)ADManager::UpgradePlacementBy(static_cast<UpgradeType>(outside));
            // Reached only when nothing was thrown; without it an accepted value would pass
            // unnoticed, since the checks sit in the catch block.
            ADD_FAILURE() << outside << " was accepted";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("Unexpected upgrade type."), std::string::npos);
            EXPECT_NE(std::string(error.what()).find("upgradeType"), std::string::npos);
        }
    }
}

} // namespace
} // namespace game::testing
