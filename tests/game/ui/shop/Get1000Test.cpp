/*
 * Checks the shop button that gives 1000 coins for a rewarded video. OpenWithVideo brings the
 * player into the shop with 5 coins and a loaded video, a test scripts what the video will report,
 * and the press plays that script. The outcome is read from the wallet, from the calls the ad
 * double recorded and from the coins in flight.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/CoinAnimator.h"
#include "game/ui/shop/Get1000.h"
#include "game/ui/shop/ShopFixture.h"
#include "platform/doubles/ScriptedAdMediation.h"

namespace game::testing {
namespace {

using Kind = platform::AdEvent::Kind;
using Call = platform::ScriptedAdMediation::Call;

class Get1000Test : public ShopFixture {
protected:
    // Money and video are set before the visit, so the shop opens on them. The frames afterwards
    // give the button time to take notice of the video.
    Get1000& OpenWithVideo()
    {
        SetMoney(5);
        ads->SetRewardedAvailable(true);
        VisitShop();
        MainScreenButton().button->Press();
        Frames(15);
        Get1000* get = engine::FindObjectOfType<Get1000>();
        EXPECT_NE(get, nullptr);
        return *get;
    }
    [[nodiscard]] static int CoinsOut()
    {
        // Coins in flight are the active children of the animator; those at rest are inactive and
        // not counted.
        const engine::Transform& coins = CoinAnimator::Instance()->transform();
        int out = 0;
        for (int i = 0; i < coins.childCount(); ++i)
            out += coins.GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return out;
    }
};

TEST_F(Get1000Test, AVideoThatRewardsTwiceAddsAThousandOnceAndFliesCoins)
{
    Get1000& get = OpenWithVideo();
    // Two rewards arrive for one showing. The second must be ignored: 5 + 1000 is 1005, not 2005.
    ads->Script(Call::ShowRewardedVideo, {platform::AdEvent::Of(Kind::RewardedOpened), platform::AdEvent::Rewarded("Shop_Coins"),
                                          platform::AdEvent::Rewarded("Shop_Coins"), platform::AdEvent::Of(Kind::RewardedClosed)});
    ASSERT_TRUE(get.button->Press());
    Frames(8);
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo Shop_Coins"), 1);
    EXPECT_EQ(Money(), 1005);
    EXPECT_GT(CoinsOut(), 0);
}

TEST_F(Get1000Test, AFailedVideoGivesNothingAndNoVideoAtAllLeavesTheButtonWaiting)
{
    Get1000& get = OpenWithVideo();
    // The script holds a failure and no reward, so the balance has to stay at 5.
    ads->Script(Call::ShowRewardedVideo, {platform::AdEvent::Failure(Kind::RewardedShowFailed, {"no fill", platform::AdErrorCode::kShowFailed})});
    get.button->Press();
    Frames(8);
    EXPECT_EQ(Money(), 5);
    ads->SetRewardedAvailable(false);
    Frames(15);
    EXPECT_FALSE(get.button->Press()) << "no video loaded";
    // Still the one call from the failed video: the refused press must not have asked for another.
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo Shop_Coins"), 1);
}

} // namespace
} // namespace game::testing
