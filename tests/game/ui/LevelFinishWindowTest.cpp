/*
 * Plays the shipped game from its boot scene into a won first level and checks how the win turns
 * into money and a way on to the next level. SetUp does the winning, so a test starts with the
 * finish window open and nothing paid. The test then picks an ending: a rewarded video, a video
 * closed early, a refused video or the no-thanks button. It compares the wallet with the plain
 * reward read before the win, and GoOn leaves through the gun progress window while a counter on
 * the hub records the requests for the next scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ads/ADManager.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/CoinAnimator.h"
#include "game/ui/LevelFinishWindow.h"
#include "game/ui/LevelProgressStats.h"
#include "game/ui/GunProgressWindow.h"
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

// The shipped game from its boot scene into the first level, which is then won.
class LevelFinishWindowTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        platform::Services::Install<platform::ScriptedPublisherSdk>().Initialize();
        ASSERT_TRUE(engine::Content::LoadBuildList());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
        // At 60 frames a second this is 1.5 s, time for the boot scene to hand over to the first
        // level. The assertion after it stops the test if the hand-over has not happened, since
        // the lookups below need the level's objects.
        Frames(90);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training");
        hub = Observer::Instance();
        hub->OnLoadNextScene.Add([this] { ++nextSceneRequests; });
        // Read before the win, as the yardstick for later payments. It must be above 0, or paid
        // once, paid twice and not paid would look the same.
        base = PlayerProgress::RewardForCurrentLevel();
        ASSERT_GT(base, 0);
        window = engine::FindObjectOfType<LevelFinishWindow>();
        next = engine::FindObjectOfType<GunProgressWindow>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(next, nullptr);
        offer = window->rewardMultiplierPanel->MultiplierIndicator();
        // Start comes before win, as in a played level. The single frame lets the opened window
        // run once before the test body looks at it.
        hub->OnStartGame.Raise();
        hub->CallOnWinLevel();
        Frames(1);
    }
    void TearDown() override
    {
        // The base teardown runs while the doubles are still installed, so whatever it still calls
        // finds its services; `ads` must not be used after the line that follows.
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    // Lets the pointer swing a while, then presses multiply; the multiplier it stopped at.
    int Multiply()
    {
        // The multiplier depends on where the pointer stands after these frames, so tests work
        // with the returned value and not with a fixed number.
        Frames(37);
        offer->getRewardButton->Press();
        return offer->FinalMultiplier();
    }
    [[nodiscard]] static int Money() { return PlayerWallet::GetCurrency(Currency::Money); }
    [[nodiscard]] int CoinsOut() const
    {
        // Coins in flight are the active children of the animator and pooled ones are inactive, so
        // 0 means that each coin has come back.
        const engine::Transform& coins = CoinAnimator::Instance()->transform();
        int out = 0;
        for (int i = 0; i < coins.childCount(); ++i)
            out += coins.GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return out;
    }
    // Presses the way on twice, and hides the window once more as another window's showing would.
    void GoOn()
    {
        // A failed ASSERT here leaves only this helper, not the calling test. The second press and
        // the extra Hide must not ask for the scene again, which callers check with
        // nextSceneRequests == 1.
        ASSERT_TRUE(next->IsOpen());
        next->nextButton->Press();
        next->nextButton->Press();
        next->Hide();
    }

    platform::ScriptedAdMediation* ads = nullptr;
    Observer* hub = nullptr;
    // These pointers belong to the first level's scene, so they may be used only until the next
    // level loads.
    LevelFinishWindow* window = nullptr;
    GunProgressWindow* next = nullptr;
    RewardedMultiplierIndicator* offer = nullptr;
    int base = 0;
    int nextSceneRequests = 0;
};

TEST_F(LevelFinishWindowTest, AWonLevelOpensTheWindowWithItsStatisticsAndTheDial)
{
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(offer->gameObject().activeInHierarchy());
    EXPECT_FALSE(offer->noThanksButton->gameObject().activeSelf());
    // Just over a second, the time the statistics take to count up to their final values.
    Frames(65);
    const LevelProgressStats& stats = *window->levelProgressStats;
    EXPECT_TRUE(stats.RewardForCurrentLevelText()->gameObject().activeInHierarchy()) << "shown, though the window opened before its first frame";
    EXPECT_TRUE(stats.defeatedEnemiesCountText->gameObject().activeInHierarchy());
    EXPECT_EQ(stats.RewardForCurrentLevelText()->text(), "x" + std::to_string(base));
    EXPECT_EQ(stats.defeatedEnemiesCountText->text(), "x" + std::to_string(PlayerProgress::DefeatedEnemiesCount()));
    EXPECT_EQ(Money(), 0) << "nothing is paid before a choice";
}

TEST_F(LevelFinishWindowTest, AVideoThatRewardsPaysTheMultipliedRewardOnceFliesCoinsAndGoesOnToTheNextLevelOnce)
{
    ads->SetRewardedAvailable(true);
    const int multiplier = Multiply();
    // With a multiplier of 1 the multiplied and the plain reward would be equal and the payment
    // check would prove nothing.
    ASSERT_GE(multiplier, 2);
    Frames(10); // opened, rewarded, closed
    EXPECT_EQ(Money(), base * multiplier);
    EXPECT_GT(CoinsOut(), 0);
    // A repeated reward event and a repeated press come after the payment; neither may pay again.
    ads->Send(AdEvent::Rewarded("End_Level_Winnings"));
    offer->getRewardButton->Press();
    Frames(100);
    EXPECT_EQ(Money(), base * multiplier) << "paid exactly once";
    EXPECT_EQ(CoinsOut(), 0) << "every coin went back to the pool";
    EXPECT_EQ(window->levelProgressStats->RewardForCurrentLevelText()->text(), "x" + std::to_string(base * multiplier));
    EXPECT_FALSE(window->IsOpen());
    GoOn();
    EXPECT_EQ(nextSceneRequests, 1);
}

TEST_F(LevelFinishWindowTest, AVideoClosedBeforeItsRewardPaysThePlainRewardAndTheAskedInterstitialLeavesTheSlotsEmpty)
{
    ads->SetRewardedAvailable(true);
    // The script opens and closes the video without a reward event, so the plain reward is paid
    // only after the wait for a late one has run out.
    ads->Script(Call::ShowRewardedVideo, {AdEvent::Of(Kind::RewardedOpened), AdEvent::Of(Kind::RewardedClosed)});
    Multiply();
    Frames(100); // past the wait for a late reward
    EXPECT_EQ(Money(), base);
    EXPECT_TRUE(next->IsOpen()) << "the plain reward goes on at once";
    const auto& calls = ads->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowRewardedVideo End_Level_Winnings"), calls.end());
    // Level 1: the plain reward asks for the interstitial itself; it is refused inside the
    // video's failed slot, and both runs leave all three slots empty.
    const ADManager& manager = *ADManager::Instance();
    // A callback left in a slot could run on a later ad event and pay or go on a second time.
    EXPECT_TRUE(manager.onInterAdShowedOrFailed.Empty());
    EXPECT_TRUE(manager.onRewardedAdRewarded.Empty());
    EXPECT_TRUE(manager.onRewardedAdFailedOrDiscarded.Empty());
    GoOn();
    EXPECT_EQ(nextSceneRequests, 1);
}

TEST_F(LevelFinishWindowTest, ARefusedVideoPaysThePlainRewardAtOnce)
{
    ads->SetRewardedAvailable(false);
    Multiply();
    // No frame runs between the press and this check, so the payment has to happen inside the
    // press itself. The 200 frames after it would reveal a second one.
    EXPECT_EQ(Money(), base);
    Frames(200);
    EXPECT_EQ(Money(), base);
    EXPECT_TRUE(next->IsOpen());
}

TEST_F(LevelFinishWindowTest, NoThanksAfterItsDelayPaysThePlainRewardOnceAndGoesOn)
{
    // About 2.8 s, longer than the delay that keeps the no-thanks button hidden.
    Frames(170);
    ASSERT_TRUE(offer->noThanksButton->gameObject().activeSelf());
    offer->noThanksButton->Press();
    // Only the first press may count: a second no-thanks and a late multiply must neither pay
    // again nor ask for a video.
    offer->noThanksButton->Press();
    offer->getRewardButton->Press();
    Frames(5);
    EXPECT_EQ(Money(), base);
    const auto& calls = ads->calls();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "ShowRewardedVideo End_Level_Winnings"), calls.end());
    GoOn();
    // Gives the requested scene time to load; from here on the pointers into the first level are
    // no longer used.
    Frames(3);
    EXPECT_EQ(nextSceneRequests, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level02_Yard");
    EXPECT_EQ(Money(), base) << "the wallet keeps the reward into the next level";
}

} // namespace
} // namespace game::testing
