/*
 * Checks the scripted ad network double: what it answers to load and show calls, when those
 * answers arrive, and what it remembers. A test optionally scripts the answer to a call, makes the
 * call, then runs frames, and the recorder attached to the double notes the text and frame of the
 * events delivered. Nothing arrives inside a call, so expectations on events come after Frames().
 * The parameterised suite runs the same path over pairs of call and answer mode.
 */
#include "platform/doubles/ScriptedAdMediation.h"

#include <gtest/gtest.h>

#include "platform/ads/AdEventRecorder.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using Call = ScriptedAdMediation::Call;
using Kind = AdEvent::Kind;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class ScriptedAdMediationTest : public engine::testing::EngineFixture {
protected:
    ScriptedAdMediation ads;
    // Must stay below ads: members are built in declaration order and destroyed in reverse, so the
    // recorder gets a constructed ads and goes away before it.
    testing::AdEventRecorder recorder{ads};
};

TEST_F(ScriptedAdMediationTest, UnscriptedCallsAnswerAsAWorkingNetworkOneEventAFrame)
{
    // Sets the availability without an event of its own: the expected list below holds no
    // rewardedVideoAvailabilityChanged.
    ads.SetRewardedAvailable(true);
    ads.LoadInterstitial();
    Frames(1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    Frames(2);
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ShowRewardedVideo("Coin_Upgrade");
    // Still the three interstitial events of frames 1 to 3; the opened event of the rewarded video
    // arrives in frame 4.
    EXPECT_EQ(recorder.events.size(), 3u) << "nothing inside the show call";
    Frames(3);
    EXPECT_THAT(recorder.events, ElementsAre("interstitialReady", "interstitialOpened", "interstitialClosed", "rewardedVideoOpened",
                                             "rewardedVideoRewarded(Coin_Upgrade)", "rewardedVideoClosed"));
    EXPECT_THAT(recorder.frames, ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(ScriptedAdMediationTest, AScriptAnswersTheNextCallInTheChosenOrderAndThenTheDefaultsReturn)
{
    // Puts closed before rewarded, the reverse of the default order. The reward is scripted with
    // an empty placement and is expected to carry the one given to the show call,
    // End_Level_Winnings.
    ads.Script(Call::ShowRewardedVideo, {AdEvent::Of(Kind::RewardedOpened), AdEvent::Of(Kind::RewardedClosed), AdEvent::Rewarded({})});
    ads.ShowRewardedVideo("End_Level_Winnings");
    Frames(3);
    // The script was used up by the first show, so this one falls back to opened, rewarded,
    // closed.
    ads.ShowRewardedVideo("Shop_Coins");
    Frames(3);
    EXPECT_THAT(recorder.events, ElementsAre("rewardedVideoOpened", "rewardedVideoClosed", "rewardedVideoRewarded(End_Level_Winnings)",
                                             "rewardedVideoOpened", "rewardedVideoRewarded(Shop_Coins)", "rewardedVideoClosed"));
}

struct AnswerCase {
    Call call;
    ScriptedAnswer answer;
    std::vector<std::string> expected;
};

// Takes both bases so that a TEST_P body has ads and recorder as well as GetParam().
class ScriptedAdAnswerTest : public ScriptedAdMediationTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ScriptedAdAnswerTest, EveryCallCanSucceedFailNeverAnswerOrAnswerTwice)
{
    // Answer() turns the mode into the events that suit this call, and the script has to be in
    // place before the switch makes the call.
    ads.Script(GetParam().call, ScriptedAdMediation::Answer(GetParam().call, GetParam().answer));
    switch (GetParam().call) {
    case Call::LoadBanner: ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom); break;
    case Call::LoadInterstitial: ads.LoadInterstitial(); break;
    case Call::ShowInterstitial: ads.ShowInterstitial(); break;
    case Call::ShowRewardedVideo: ads.ShowRewardedVideo("Coin_Upgrade"); break;
    }
    // Longer than the longest expected answer, the six events of a rewarded video answered twice,
    // so a surplus event would show up too.
    Frames(10);
    EXPECT_THAT(recorder.events, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScriptedAdAnswerTest,
    ::testing::Values(AnswerCase{Call::LoadBanner, ScriptedAnswer::Succeed, {"bannerLoaded"}},
                      AnswerCase{Call::LoadBanner, ScriptedAnswer::Fail, {"bannerLoadFailed(1001)"}},
                      AnswerCase{Call::LoadInterstitial, ScriptedAnswer::Fail, {"interstitialLoadFailed(1001)"}},
                      AnswerCase{Call::LoadInterstitial, ScriptedAnswer::Twice, {"interstitialReady", "interstitialReady"}},
                      AnswerCase{Call::ShowInterstitial, ScriptedAnswer::Fail, {"interstitialShowFailed(1005)"}},
                      AnswerCase{Call::ShowInterstitial, ScriptedAnswer::Never, {}},
                      AnswerCase{Call::ShowRewardedVideo, ScriptedAnswer::Fail, {"rewardedVideoShowFailed(1005)"}},
                      AnswerCase{Call::ShowRewardedVideo, ScriptedAnswer::Twice,
                                 {"rewardedVideoOpened", "rewardedVideoRewarded(Coin_Upgrade)", "rewardedVideoClosed", "rewardedVideoOpened",
                                  "rewardedVideoRewarded(Coin_Upgrade)", "rewardedVideoClosed"}},
                      AnswerCase{Call::ShowRewardedVideo, ScriptedAnswer::Manual, {}}));

TEST_F(ScriptedAdMediationTest, ATestCanSendAnyEventUnaskedAndFlagsFollowWhatIsDelivered)
{
    ads.Send(AdEvent::Availability(true));
    // Send() queues the event; the flag changes when the event is delivered in the next frame, so
    // flag and event agree for a listener.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    Frames(1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.Send(AdEvent::Failure(Kind::InterstitialShowFailed, {"late failure", 77}));
    Frames(1);
    EXPECT_THAT(recorder.events, ElementsAre("rewardedVideoAvailabilityChanged(true)", "interstitialShowFailed(77)"));
}

TEST_F(ScriptedAdMediationTest, TheAdOnScreenLastsFromOpenedToClosedAndTheCloseButtonSendsClosed)
{
    // Leaves out the closed event, which keeps the ad on screen until CloseCurrentAd() is called.
    ads.Script(Call::ShowInterstitial, {AdEvent::Of(Kind::InterstitialOpened)});
    ads.ShowInterstitial();
    Frames(1);
    ASSERT_TRUE(ads.CurrentAd().has_value());
    ads.CloseCurrentAd();
    // The ad is gone at once, while its closed event still waits for the next frame.
    EXPECT_FALSE(ads.CurrentAd().has_value());
    Frames(1);
    EXPECT_THAT(recorder.events, ElementsAre("interstitialOpened", "interstitialClosed"));
}

TEST_F(ScriptedAdMediationTest, EveryCallIsRecordedInOrder)
{
    ads.SetTrackNetworkState(true);
    ads.SetAdaptersDebug(true);
    ads.ValidateIntegration();
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    ads.DisplayBanner();
    ads.ShowRewardedVideo("Coin_Upgrade");
    // No frame has run yet, so calls are noted as they are made and not when they are answered. A
    // placement becomes part of the entry.
    EXPECT_THAT(ads.calls(), ElementsAre("SetTrackNetworkState on", "SetAdaptersDebug on", "ValidateIntegration", "LoadBanner",
                                         "DisplayBanner", "ShowRewardedVideo Coin_Upgrade"));
    EXPECT_EQ(ads.CountCalls("LoadBanner"), 1);
    EXPECT_TRUE(ads.bannerDisplayed());
}

} // namespace
} // namespace platform
