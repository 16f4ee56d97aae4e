/*
 * Drives SimulatedAdMediation frame by frame and checks which events it raises, in what order and
 * in which frame. Certain() supplies settings with short, fixed times, a test changes the odds it
 * cares about, and Start() builds the network, waits for the first loads and clears the recorder.
 * Show and load calls are answered in later frames, so a test calls Frames() before it looks at
 * the events. Two tables cover the outcomes of shows and loads, and the single tests cover
 * pausing, closing, reloading and random draws.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "platform/ads/AdEventRecorder.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogType;
using engine::Time;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int kShowFrames = 60; // one second of headless frames

// A network that always fills, answers loads in 0.1 s and shows ads for 1 s; rewarded videos
// reload only long after a test is over unless a test says otherwise.
AdSettings Certain()
{
    AdSettings settings;
    for (AdUnitSettings* unit : {&settings.banner, &settings.interstitial, &settings.rewardedVideo}) {
        // At 60 headless frames a second a load takes 6 frames and a show 60, which lets the tests
        // name exact frames.
        unit->loadSeconds = 0.1;
        unit->showSeconds = 1.0;
    }
    // 100 s is 6000 frames and the tests run fewer than 200, so no
    // "rewardedVideoAvailabilityChanged(true)" from a reload slips into an expected list.
    settings.rewardedVideo.reloadSeconds = 100;
    return settings;
}

// Holds the network and its recorder. Start has to run before events() or frames(), since both
// dereference recorder_.
class SimulatedAdMediationTest : public engine::testing::EngineFixture {
protected:
    // Builds the network, lets its first rewarded video (and an interstitial) load, and starts
    // recording from there.
    SimulatedAdMediation& Start(AdSettings settings, bool adsCloseThemselves = true)
    {
        ads_ = std::make_unique<SimulatedAdMediation>(std::move(settings), adsCloseThemselves);
        recorder_ = std::make_unique<testing::AdEventRecorder>(*ads_);
        // The first rewarded video loads unasked, but an interstitial has to be requested.
        ads_->LoadInterstitial();
        // Ten frames cover the 6 that a load of 0.1 s needs. With a much longer loadSeconds a test
        // would begin without an ad.
        Frames(10);
        // Drops the events of these first loads, so that expected lists begin with what the test
        // itself does.
        recorder_->Clear();
        return *ads_;
    }
    std::vector<std::string>& events() { return recorder_->events; }
    std::vector<std::int64_t>& frames() { return recorder_->frames; }

    void TearDown() override
    {
        // Both objects are destroyed before the engine fixture is torn down; left to the
        // destructor of this class, they would go after it.
        recorder_.reset();
        ads_.reset();
        EngineFixture::TearDown();
    }

private:
    std::unique_ptr<SimulatedAdMediation> ads_;
    std::unique_ptr<testing::AdEventRecorder> recorder_;
};

// A row of the show table. configure edits the Certain() settings before the network is built,
// name becomes the end of the test's name, and expected is the complete list of events in order.
struct SequenceCase {
    const char* name;
    std::function<void(AdSettings&)> configure;
    AdKind kind;
    std::vector<std::string> expected;
};

class AdSequenceTest : public SimulatedAdMediationTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(AdSequenceTest, AShowProducesTheEventsOfItsOutcomeInTheOrderARealNetworkSends)
{
    AdSettings settings = Certain();
    GetParam().configure(settings);
    SimulatedAdMediation& ads = Start(settings);
    if (GetParam().kind == AdKind::RewardedVideo)
        ads.ShowRewardedVideo("Coin_Upgrade");
    else
        ads.ShowInterstitial();
    EXPECT_TRUE(events().empty()) << "nothing arrives inside the show call";
    // 180 frames cover the 60 of the ad and leave 120 for anything late. The match is exact, so a
    // surplus event fails the test as well as a missing one.
    Frames(3 * kShowFrames);
    EXPECT_THAT(events(), ElementsAreArray(GetParam().expected));
    EXPECT_FALSE(ads.CurrentAd().has_value());
}

// Odds of 1 make an outcome certain, so the rows do not depend on the dice. A rewarded show first
// reports that the video is used up, even when the show then fails. A failure after opening is
// still followed by the closed event, so code that pauses on opened can resume on closed.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdSequenceTest,
    ::testing::Values(
        SequenceCase{"RewardedWatched", [](AdSettings&) {}, AdKind::RewardedVideo,
                     {"rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened", "rewardedVideoRewarded(Coin_Upgrade)", "rewardedVideoClosed"}},
        SequenceCase{"RewardedRewardAfterClose", [](AdSettings& s) { s.rewardedVideo.rewardAfterClose = 1; }, AdKind::RewardedVideo,
                     {"rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened", "rewardedVideoClosed", "rewardedVideoRewarded(Coin_Upgrade)"}},
        SequenceCase{"RewardedClosedBeforeReward", [](AdSettings& s) { s.rewardedVideo.closedBeforeReward = 1; }, AdKind::RewardedVideo,
                     {"rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened", "rewardedVideoClosed"}},
        SequenceCase{"RewardedShowFails", [](AdSettings& s) { s.rewardedVideo.showFails = 1; }, AdKind::RewardedVideo,
                     {"rewardedVideoAvailabilityChanged(false)", "rewardedVideoShowFailed(1005)"}},
        SequenceCase{"RewardedShowFailsAfterOpen", [](AdSettings& s) { s.rewardedVideo.showFailsAfterOpen = 1; }, AdKind::RewardedVideo,
                     {"rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened", "rewardedVideoShowFailed(1005)", "rewardedVideoClosed"}},
        SequenceCase{"InterstitialWatched", [](AdSettings&) {}, AdKind::Interstitial, {"interstitialOpened", "interstitialClosed"}},
        SequenceCase{"InterstitialShowFails", [](AdSettings& s) { s.interstitial.showFails = 1; }, AdKind::Interstitial,
                     {"interstitialShowFailed(1005)"}},
        SequenceCase{"InterstitialShowFailsAfterOpen", [](AdSettings& s) { s.interstitial.showFailsAfterOpen = 1; }, AdKind::Interstitial,
                     {"interstitialOpened", "interstitialShowFailed(1005)", "interstitialClosed"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// A row of the load table. A load has a single answer, so expected is one line and not a list.
struct LoadCase {
    const char* name;
    std::function<void(AdSettings&)> configure;
    AdKind kind;
    const char* expected;
};

class AdLoadTest : public SimulatedAdMediationTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdLoadTest, ALoadAnswersAfterItsLatencyWithAnAdNoFillOrANetworkError)
{
    AdSettings settings = Certain();
    GetParam().configure(settings);
    SimulatedAdMediation& ads = Start(settings);
    // Lets the loads begun by Start finish, so that the load below is the one being measured.
    Frames(30);
    events().clear();
    frames().clear();
    const std::int64_t calledAt = Time::frameCount();
    if (GetParam().kind == AdKind::Banner)
        ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    else
        ads.LoadInterstitial();
    Frames(20);
    ASSERT_THAT(events(), ElementsAre(GetParam().expected));
    // 0.1 s times 60 frames is 6: a load called in frame 40 is answered in frame 46.
    EXPECT_EQ(frames()[0], calledAt + 6) << "0.1 s of real time";
}

// A fillRate of 0 ends in code 1001 and a loadFails of 1 in code 1002, for banners and
// interstitials alike.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdLoadTest,
    ::testing::Values(
        LoadCase{"BannerFilled", [](AdSettings&) {}, AdKind::Banner, "bannerLoaded"},
        LoadCase{"BannerNoFill", [](AdSettings& s) { s.banner.fillRate = 0; }, AdKind::Banner, "bannerLoadFailed(1001)"},
        LoadCase{"BannerNetworkError", [](AdSettings& s) { s.banner.loadFails = 1; }, AdKind::Banner, "bannerLoadFailed(1002)"},
        LoadCase{"InterstitialNoFill", [](AdSettings& s) { s.interstitial.fillRate = 0; }, AdKind::Interstitial, "interstitialLoadFailed(1001)"},
        LoadCase{"InterstitialNetworkError", [](AdSettings& s) { s.interstitial.loadFails = 1; }, AdKind::Interstitial, "interstitialLoadFailed(1002)"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(SimulatedAdMediationTest, AHeadlessAdClosesByItselfAfterItsLengthInRealTimeEvenWhileTheGameIsPaused)
{
    SimulatedAdMediation& ads = Start(Certain());
    // A scale of 0 stops game time, so the countdown below can only move if it runs on real time.
    Time::SetTimeScale(0); // the ad manager pauses the game on "opened"
    const std::int64_t calledAt = Time::frameCount();
    ads.ShowRewardedVideo("End_Level_Winnings");
    // The ad opens in the frame after the call and still has its full second left at that point.
    Frames(1);
    ASSERT_TRUE(ads.CurrentAd().has_value());
    EXPECT_EQ(ads.CurrentAd()->kind, AdKind::RewardedVideo);
    EXPECT_EQ(ads.CurrentAd()->placement, "End_Level_Winnings");
    EXPECT_NEAR(ads.CurrentAd()->remainingSeconds, 1.0, 1e-9);
    // 30 of the 60 frames pass, which leaves 0.5 s.
    Frames(30);
    EXPECT_NEAR(ads.CurrentAd()->remainingSeconds, 0.5, 1e-6);
    Frames(kShowFrames);
    // Availability and opened arrive in the frame after the call, reward and closed 60 frames
    // later. A call in frame 10 gives 11, 11, 71 and 71.
    EXPECT_THAT(frames(), ElementsAre(calledAt + 1, calledAt + 1, calledAt + 1 + kShowFrames, calledAt + 1 + kShowFrames));
}

TEST_F(SimulatedAdMediationTest, InTheWindowTheRewardComesWithTheCountdownAndTheAdWaitsForItsCloseButton)
{
    SimulatedAdMediation& ads = Start(Certain(), /*adsCloseThemselves=*/false);
    ads.ShowRewardedVideo("Shop_Coins");
    // 180 frames are three times the countdown, yet the ad stays up without a closed event, and
    // its remaining time rests at 0 and does not go negative.
    Frames(3 * kShowFrames);
    EXPECT_THAT(events(), ElementsAre("rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened", "rewardedVideoRewarded(Shop_Coins)"));
    ASSERT_TRUE(ads.CurrentAd().has_value());
    EXPECT_EQ(ads.CurrentAd()->remainingSeconds, 0);

    // The ad leaves CurrentAd inside this call while the event waits for the next frame, so the
    // caller is not called back from within its own call.
    ads.CloseCurrentAd();
    EXPECT_FALSE(ads.CurrentAd().has_value()) << "the placeholder goes at once";
    EXPECT_EQ(events().size(), 3u) << "the close button's call raises nothing";
    Frames(1);
    EXPECT_EQ(events().back(), "rewardedVideoClosed");
}

TEST_F(SimulatedAdMediationTest, ClosingARewardedVideoBeforeItsCountdownEndsPaysNothingEver)
{
    SimulatedAdMediation& ads = Start(Certain(), false);
    ads.ShowRewardedVideo("Shop_Coins");
    // 20 frames are a third of the countdown, so no reward has been earned yet.
    Frames(20);
    ads.CloseCurrentAd();
    // Running 180 more frames, well past the moment the countdown would have ended, shows that the
    // reward is dropped and not merely late.
    Frames(3 * kShowFrames);
    EXPECT_THAT(events(), ElementsAre("rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened", "rewardedVideoClosed"));
}

TEST_F(SimulatedAdMediationTest, ARewardOwedAtCloseTimeArrivesTheFrameAfterClosed)
{
    AdSettings settings = Certain();
    settings.rewardedVideo.rewardAfterClose = 1;
    SimulatedAdMediation& ads = Start(settings, false);
    ads.ShowRewardedVideo("Unlock_Element");
    // The ad opens in frame 1 and its countdown ends 60 frames later, so after 65 frames the
    // reward is earned. rewardAfterClose holds it back until the ad is closed.
    Frames(kShowFrames + 5);
    ads.CloseCurrentAd();
    Frames(3);
    EXPECT_THAT(events(), ElementsAre("rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened", "rewardedVideoClosed",
                                      "rewardedVideoRewarded(Unlock_Element)"));
    // Index 2 is the closed event and index 3 the reward. A listener that settles the outcome on
    // closed must therefore allow for a reward one frame later.
    EXPECT_EQ(frames()[3], frames()[2] + 1);
}

TEST_F(SimulatedAdMediationTest, ShowsThatCannotStartFailOnTheNextFrameWithoutDisturbingTheAdOnScreen)
{
    AdSettings settings = Certain();
    // With no fill the interstitial requested by Start does not arrive, so showing one has to
    // fail.
    settings.interstitial.fillRate = 0;
    SimulatedAdMediation& ads = Start(settings);
    EXPECT_FALSE(ads.IsInterstitialReady());
    // Three shows are called within one frame. The first has no ad and ends in 1003, the second
    // takes the only rewarded video, and the third ends in 1004 while the second plays on to its
    // reward and close.
    ads.ShowInterstitial();
    ads.ShowRewardedVideo("Coin_Upgrade");
    ads.ShowRewardedVideo("Coin_Upgrade");
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "taken by the first show at once";
    Frames(2 * kShowFrames);
    EXPECT_THAT(events(), ElementsAre("interstitialShowFailed(1003)", "rewardedVideoAvailabilityChanged(false)", "rewardedVideoOpened",
                                      "rewardedVideoShowFailed(1004)", "rewardedVideoRewarded(Coin_Upgrade)", "rewardedVideoClosed"));
}

TEST_F(SimulatedAdMediationTest, TwoListenersOfOneEventRunInSubscriptionOrder)
{
    SimulatedAdMediation& ads = Start(Certain());
    std::vector<std::string> order;
    // Listeners that build on each other can rely on the order of their Add calls: the first has
    // finished its work before the second resumes the game.
    ads.interstitialClosed.Add([&] { order.emplace_back("outcome, reload, freeze"); });
    ads.interstitialClosed.Add([&] { order.emplace_back("resume the game"); });
    ads.ShowInterstitial();
    Frames(2 * kShowFrames);
    EXPECT_THAT(order, ElementsAre("outcome, reload, freeze", "resume the game"));
}

TEST_F(SimulatedAdMediationTest, AShownInterstitialIsUsedUpAndTheNextLoadReadiesAnother)
{
    SimulatedAdMediation& ads = Start(Certain());
    ASSERT_TRUE(ads.IsInterstitialReady());
    // The next load is requested from inside the closed event, so the network must accept calls
    // while it is raising one.
    ads.interstitialClosed.Add([&] { ads.LoadInterstitial(); });
    ads.ShowInterstitial();
    // The interstitial is used up by the show call itself, not when it opens or closes.
    EXPECT_FALSE(ads.IsInterstitialReady());
    // One frame to open, 60 to show and 6 to load make 67, which fits in these 70.
    Frames(kShowFrames + 10);
    EXPECT_THAT(events(), ElementsAre("interstitialOpened", "interstitialClosed", "interstitialReady"));
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(SimulatedAdMediationTest, RewardedVideosLoadByThemselvesAgainAfterEachShow)
{
    AdSettings settings = Certain();
    settings.rewardedVideo.reloadSeconds = 0.5;
    SimulatedAdMediation& ads = Start(settings);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("Coin_Upgrade");
    Frames(kShowFrames + 1);
    // More than 0.5 s has passed since the show began and there is still no video, so the reload
    // wait does not run from the start of the show.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // The wait of 0.5 s is 30 frames, and even with 6 more for a load it ends within 40.
    Frames(40);
    EXPECT_EQ(events().back(), "rewardedVideoAvailabilityChanged(true)");
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(SimulatedAdMediationTest, TheBannerIsOnScreenOnlyWhileLoadedAndDisplayed)
{
    SimulatedAdMediation& ads = Start(Certain());
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    // Displaying a banner that is still loading is remembered: it appears once the load is done
    // after 6 frames, without a second call.
    ads.DisplayBanner();
    EXPECT_FALSE(ads.IsBannerVisible());
    Frames(6);
    EXPECT_TRUE(ads.IsBannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerVisible());
}

TEST_F(SimulatedAdMediationTest, TheNetworkRollsItsOwnSeededDiceAndLeavesTheGameGeneratorAlone)
{
    AdSettings settings = Certain();
    settings.interstitial.fillRate = 0.5;
    // Without load time each answer comes quickly, so 120 frames hold many draws.
    settings.interstitial.loadSeconds = 0;
    auto fills = [&] {
        // Each run builds a new network from the same settings, and so from the same seed; reusing
        // one network would continue its sequence.
        SimulatedAdMediation ads(settings);
        std::string pattern;
        // The handlers keep a loop going: a fill is shown, opened, closed and loaded again, and a
        // miss is loaded again. Fills and misses are written down as they come, for example
        // "F-FF-".
        ads.interstitialReady.Add([&] { pattern += 'F'; ads.ShowInterstitial(); });
        ads.interstitialLoadFailed.Add([&](const AdError&) { pattern += '-'; ads.LoadInterstitial(); });
        ads.interstitialShowFailed.Add([&](const AdError&) { ads.LoadInterstitial(); });
        // Closing on opened skips the 1 s show, which would otherwise use up half of the 120
        // frames.
        ads.interstitialOpened.Add([&] { ads.CloseCurrentAd(); });
        ads.interstitialClosed.Add([&] { ads.LoadInterstitial(); });
        ads.LoadInterstitial();
        Frames(120);
        return pattern;
    };
    engine::Random::InitState(5);
    const std::string first = fills();
    // Drawn after a complete run of the network. If the network had used the game's generator,
    // this would not equal the first draw after seeding with 5 again.
    const float gameDraw = engine::Random::Value();
    const std::string second = fills();
    engine::Random::InitState(5);
    EXPECT_EQ(engine::Random::Value(), gameDraw);
    EXPECT_EQ(first, second);
    // Both letters must occur, since two empty or one-sided patterns would be equal without
    // proving anything about the dice.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(SimulatedAdMediationTest, IntegrationChecksAndAdapterDebugOutputHappenOnlyInDevelopmentBuilds)
{
    AdSettings settings = Certain();
    // A rewarded fill rate of 0 gives the integration check something to warn about.
    settings.rewardedVideo.fillRate = 0;
    {
        SimulatedAdMediation ads(settings);
        ads.SetAdaptersDebug(true);
        ads.ValidateIntegration();
        ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
        Frames(10);
        EXPECT_TRUE(Log::Contains(LogType::Log, "Ad integration check"));
        EXPECT_TRUE(Log::Contains(LogType::Warning, "no rewarded video can ever load"));
        EXPECT_TRUE(Log::Contains(LogType::Log, "Ad adapter debug: bannerLoaded"));
    }
    // The first network was destroyed at the end of its scope, so from here on only the second one
    // can write to the emptied log.
    Log::ClearRecent();
    settings.developmentBuild = false;
    SimulatedAdMediation ads(settings);
    ads.SetAdaptersDebug(true);
    ads.ValidateIntegration();
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    Frames(10);
    // The calls are the same as above, so the developmentBuild flag alone accounts for the
    // silence.
    EXPECT_TRUE(Log::Recent().empty());
}

} // namespace
} // namespace platform
