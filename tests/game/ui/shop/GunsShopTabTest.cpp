/*
 * Checks the gun tab in which a gun is unlocked by watching a video. The fixture puts the ice gun
 * into the shop, boots the chosen variant and opens the tab; pressing an item brings up the buy
 * button, and pressing that shows the video. The scripted ad events then decide whether the gun
 * becomes owned and selected or stays on offer.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/ui/shop/GunsShopTab.h"
#include "game/ui/shop/ShopFixture.h"
#include "platform/doubles/ScriptedAdMediation.h"

namespace game::testing {
namespace {

using Kind = platform::AdEvent::Kind;
using Call = platform::ScriptedAdMediation::Call;

// The video variant of the gun tab; the ice gun (item 3) is in the shop.
class GunsShopTabTest : public ShopFixture {
protected:
    // The argument selects the shop variant at boot: 0 gives the video tab, 3 the one with bonus
    // levels. The flag for the ice gun is stored first, so it is in place when the shop is built.
    GunsShopTab& OpenGuns(int unlockingElements = 0)
    {
        engine::Prefs::SetInt("IceGunProgressToShop", 1);
        Boot(unlockingElements, 0);
        VisitShop();
        return Open<GunsShopTab>();
    }
};

TEST_F(GunsShopTabTest, AGunOfTheShopWaitsForAVideoAndItsRewardUnlocksItOnce)
{
    GunsShopTab& guns = OpenGuns();
    EXPECT_TRUE(Shown(Item(guns, 3).videoImage.Get()));
    EXPECT_FALSE(guns.HasNewUncheckedItem());
    PressItem(guns, 3);
    ASSERT_TRUE(BuyShown(guns));
    // The buy button is shown as soon as the gun is pressed, but stays unpressable while no video
    // is loaded. It follows the ad state over some frames, hence the wait here and after the video
    // becomes available.
    Frames(15);
    EXPECT_FALSE(BuyPressable(guns)) << "no video loaded yet";
    ads->SetRewardedAvailable(true);
    Frames(15);
    ASSERT_TRUE(BuyPressable(guns));
    // The reward comes twice for one showing, yet the gun is unlocked and selected as after a
    // single one.
    ads->Script(Call::ShowRewardedVideo, {platform::AdEvent::Of(Kind::RewardedOpened), platform::AdEvent::Rewarded("Shop_Element"),
                                          platform::AdEvent::Rewarded("Shop_Element"), platform::AdEvent::Of(Kind::RewardedClosed)});
    PressBuy(guns);
    Frames(10);
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo Shop_Element"), 1);
    EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(GunType::IceGun));
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::IceGun);
    EXPECT_TRUE(Shown(Item(guns, 3).availableImage.Get()));
    EXPECT_FALSE(Shown(Item(guns, 3).videoImage.Get()));
}

TEST_F(GunsShopTabTest, AFailedVideoLeavesTheGunOnOfferForTheNextPress)
{
    GunsShopTab& guns = OpenGuns();
    ads->SetRewardedAvailable(true);
    ads->Script(Call::ShowRewardedVideo, {platform::AdEvent::Failure(Kind::RewardedShowFailed, {"no fill", platform::AdErrorCode::kShowFailed})});
    PressItem(guns, 3);
    Frames(15);
    PressBuy(guns);
    Frames(10);
    EXPECT_FALSE(GunProgress::IsGunUnlockedToUse(GunType::IceGun));
    // The failure takes the button away with the gun still locked; pressing the item again is what
    // brings it back.
    EXPECT_FALSE(BuyShown(guns));
    PressItem(guns, 3);
    EXPECT_TRUE(BuyShown(guns));
}

TEST_F(GunsShopTabTest, TheBonusLevelVariantHidesTheItemsFromTheSeventhOn)
{
    GunsShopTab& guns = OpenGuns(3);
    // Compares both ways: items below the limit must be shown, and those from the limit on must be
    // hidden.
    for (std::size_t i = 0; i < guns.itemButtons.size(); ++i)
        EXPECT_EQ(Item(guns, i).gameObject().activeSelf(), i < GunsShopTab::kItemsBeforeBonusGuns) << i;
}

} // namespace
} // namespace game::testing
