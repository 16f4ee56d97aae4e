/*
 * Checks the multiplier offer on its own: a pointer swings over a dial, a press on multiply asks
 * for a rewarded video, and the outcome is either the multiplied or the plain reward. Start loads
 * the scene, adds enemies that make up the level's reward, and hands the panel one callback for
 * accepted and one for discarded. MultiplyAt then waits for a chosen band and presses. Most tests
 * use rewards of 20 and 37, so the plain reward is 57, and they check both the wallet and the
 * callback counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/progression/CountedEnemy.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/DirectionalIndicator_Slider.h"
#include "game/ui/RewardMultiplierPanel.h"
#include "game/ui/RewardedMultiplierIndicator.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

using platform::AdEvent;
using Call = platform::ScriptedAdMediation::Call;
using Kind = AdEvent::Kind;

// The multiplier offer on its own: a dial of ±180 swinging 20 a frame, the two buttons, the
// progress singleton on the shipped tables (no money bonus) and the ad manager.
constexpr const char* kOfferScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"}, {"type": "PlayerWallet"},
    {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Ads", "components": [{"type": "ADManager", "minLevelToShowInter": 100}]},
  {"name": "Panel", "components": [{"type": "RewardMultiplierPanel", "multiplierIndicator": {"ref": "indicator"}}], "children": [
    {"name": "Indicator", "active": false, "components": [{"type": "RewardedMultiplierIndicator", "id": "indicator",
        "indicatorSlider": {"ref": "dial"}, "getRewardButton": {"ref": "multiply"}, "noThanksButton": {"ref": "noThanks"},
        "showNoThanksDelay": 2, "currencyImg": {"ref": "picture"}}], "children": [
      {"name": "Dial", "components": [{"type": "Slider", "minValue": -180, "maxValue": 180, "value": 0},
                                      {"type": "DirectionalIndicator_Slider", "id": "dial", "maxAngle": 180, "step": 20, "coinsText": {"ref": "coins"}}]},
      {"name": "Coins", "components": [{"type": "Text", "id": "coins"}]},
      {"name": "Picture", "components": [{"type": "Image", "id": "picture"}]},
      {"name": "Multiply", "components": [{"type": "Button", "id": "multiply"}]},
      {"name": "NoThanks", "components": [{"type": "Button", "id": "noThanks"}]}]}]}]})";

class RewardMultiplierPanelTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
        // A video is available by default; a test that wants a refusal changes this before the
        // press.
        ads->SetRewardedAvailable(true);
        AddScene("Offer", kOfferScene);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    // Loads the offer over enemies worth `rewards` and starts it.
    void Start(std::vector<int> rewards)
    {
        engine::Prefs::SetInt("currentUILevel", 7); // past the levels whose plain reward brings an interstitial
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Offer"));
        // The enemies are created after the load, which would have removed them, and before the
        // count starts, so that their rewards are part of the sum.
        for (int reward : rewards)
            engine::GameObject::Create("Enemy").AddComponent<CountedEnemy>(reward);
        Frames(1);
        panel = engine::FindObjectOfType<RewardMultiplierPanel>();
        indicator = panel->MultiplierIndicator();
        // The callbacks add up rather than set a flag, so an outcome reported twice shows as 2.
        panel->StartCount([this] { ++accepted; }, [this] { ++discarded; });
    }
    // Lets the pointer swing until it stands in the band of `multiplier`, then presses multiply.
    void MultiplyAt(int multiplier)
    {
        // A full swing from end to end and back is 720 degrees, or 36 steps of 20, so 60 frames
        // pass through each band. The limit turns a band that is not reached into a failed
        // assertion instead of an endless loop.
        for (int frame = 0; frame < 60 && indicator->FinalMultiplier() != multiplier; ++frame)
            Frames(1);
        ASSERT_EQ(indicator->FinalMultiplier(), multiplier);
        indicator->getRewardButton->Press();
    }
    [[nodiscard]] static int Money() { return PlayerWallet::GetCurrency(Currency::Money); }

    platform::ScriptedAdMediation* ads = nullptr;
    RewardMultiplierPanel* panel = nullptr;
    RewardedMultiplierIndicator* indicator = nullptr;
    int accepted = 0;
    int discarded = 0;
};

TEST_F(RewardMultiplierPanelTest, TheDialBandsGiveFiveFourThreeAndTwoWithEachEdgeInTheInnerBand)
{
    // The sign does not matter, only the distance from the middle. The edges 50, 100 and 140 still
    // give the higher multiplier: 50 gives 5 and 50.5 gives 4.
    const std::vector<std::pair<float, int>> rows{{0, 5},    {50, 5},   {-50, 5},  {50.5f, 4}, {100, 4},   {-100, 4},
                                                  {100.5f, 3}, {140, 3}, {-140, 3}, {141, 2},   {-141, 2}, {180, 2}};
    for (const auto& [value, multiplier] : rows)
        EXPECT_EQ(DirectionalIndicator_Slider::MultiplierAt(value), multiplier) << value;
}

TEST_F(RewardMultiplierPanelTest, ThePointerSwingsAStepAFrameTurnsAtTheEndsAndShowsTheRewardTimesItsBand)
{
    Start({20, 37});
    const engine::Slider* dial = indicator->indicatorSlider->GetComponent<engine::Slider>();
    std::vector<float> seen;
    // From 0 the end at 180 is nine steps away, so 22 frames are enough to reach it and be on the
    // way back.
    for (int frame = 0; frame < 22; ++frame) {
        Frames(1);
        seen.push_back(dial->value());
    }
    EXPECT_FLOAT_EQ(*std::max_element(seen.begin(), seen.end()), 180.0f);
    EXPECT_LT(seen.back(), 180.0f) << "it came back from the end";
    const int shown = indicator->FinalMultiplier();
    // The coins label is the only text in the scene, so the search by type finds it. In the band
    // of 3, for example, it shows 57 * 3 = 171.
    EXPECT_EQ(engine::FindObjectOfType<engine::Text>()->text(), std::to_string(57 * shown));
}

TEST_F(RewardMultiplierPanelTest, TimesThreeOnFiftySevenPaysOneHundredSeventyOneOnceWhateverTheNetworkSendsAfter)
{
    Start({20, 37});
    MultiplyAt(3);
    EXPECT_EQ(ads->calls().back(), "ShowRewardedVideo End_Level_Winnings");
    Frames(10); // opened, rewarded, closed
    EXPECT_EQ(Money(), 171);
    EXPECT_EQ(accepted, 1);
    // The events arrive in the wrong order and after the payment, as a network might send them.
    ads->Send(AdEvent::Of(Kind::RewardedClosed));
    ads->Send(AdEvent::Rewarded("End_Level_Winnings"));
    indicator->getRewardButton->Press();
    // 2.5 s, past the two-second delay, so the no-thanks button would be due by now if the offer
    // were still open.
    Frames(150);
    indicator->noThanksButton->Press();
    EXPECT_EQ(Money(), 171) << "no second payment: late events, a second press, the no-thanks button";
    // The sum covers both callbacks: a late discard would be as wrong as a second accept.
    EXPECT_EQ(accepted + discarded, 1);
}

TEST_F(RewardMultiplierPanelTest, AVideoThatFailsOrIsClosedBeforeItsRewardPaysThePlainRewardOnce)
{
    // Two ways to miss the reward: the video fails to show, or it opens and closes without a
    // reward event. Both must end in the plain reward.
    for (const std::vector<AdEvent>& answer :
         {std::vector<AdEvent>{AdEvent::Failure(Kind::RewardedShowFailed, {})},
          std::vector<AdEvent>{AdEvent::Of(Kind::RewardedOpened), AdEvent::Of(Kind::RewardedClosed)}}) {
        // Both passes share one fixture, so wallet and counters go back to 0 first; otherwise the
        // second pass would see 114 and two discards.
        PlayerWallet::ResetMoney();
        accepted = discarded = 0;
        ads->Script(Call::ShowRewardedVideo, answer);
        Start({20, 37});
        MultiplyAt(4);
        Frames(120); // past the ad manager's wait for a late reward
        EXPECT_EQ(Money(), 57);
        EXPECT_EQ(discarded, 1);
        EXPECT_EQ(accepted, 0);
    }
}

TEST_F(RewardMultiplierPanelTest, NoVideoReadyPaysThePlainRewardAtOnce)
{
    ads->SetRewardedAvailable(false);
    Start({20, 37});
    MultiplyAt(5);
    // No frame has run since the press, so the refusal must pay within the press itself.
    EXPECT_EQ(Money(), 57);
    EXPECT_EQ(discarded, 1);
}

TEST_F(RewardMultiplierPanelTest, NoThanksAppearsOnlyAfterItsDelayAndPaysThePlainReward)
{
    Start({20, 37});
    const engine::Button* noThanks = indicator->noThanksButton.Get();
    // 110 frames are about 1.83 s and the 15 below bring it to about 2.08 s, which puts the
    // two-second delay between both checks.
    Frames(110);
    EXPECT_FALSE(noThanks->gameObject().activeSelf()) << "before two seconds";
    Frames(15);
    ASSERT_TRUE(noThanks->gameObject().activeSelf());
    indicator->noThanksButton->Press();
    // Multiply is pressed after the choice is made; it must not pay, and the last check shows that
    // it does not ask for a video either.
    indicator->getRewardButton->Press();
    Frames(10);
    EXPECT_EQ(Money(), 57);
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(ads->calls().end(), std::find(ads->calls().begin(), ads->calls().end(), "ShowRewardedVideo End_Level_Winnings"));
}

TEST_F(RewardMultiplierPanelTest, ALevelWorthNothingPaysNothingWhateverTheMultiplier)
{
    // Without enemies the reward is 0, and 0 * 2 is still 0. The accepted callback must run all
    // the same, since it is what reports the end of the offer.
    Start({});
    MultiplyAt(2);
    Frames(10);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(engine::FindObjectOfType<engine::Text>()->text(), "0");
}

} // namespace
} // namespace game::testing
