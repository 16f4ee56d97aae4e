/*
 * Checks the gun tab in which guns are bought with money. OpenGuns sets the balance and puts the
 * ice gun into the shop before it boots and opens the tab; a test then presses an item, which
 * previews the gun and arms the buy button, and presses buy. The price colour follows the balance
 * at once, while the button is judged when the item is pressed, and the purchase itself checks the
 * balance once more.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/Prefs.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/shop/GunsSoftShopTab.h"
#include "game/ui/shop/ShopFixture.h"

namespace game::testing {
namespace {

// The money variant of the gun tab; the ice gun (item 3) is in the shop for 300.
class GunsSoftShopTabTest : public ShopFixture {
protected:
    GunsSoftShopTab& OpenGuns(int money)
    {
        engine::Prefs::SetInt("IceGunProgressToShop", 1);
        SetMoney(money);
        // The first argument picks the money variant of the tab, so the balance and the flag have
        // to be stored by now.
        Boot(2, 0);
        VisitShop();
        return Open<GunsSoftShopTab>();
    }
};

TEST_F(GunsSoftShopTabTest, ExactlyEnoughBuysTheGunOnceAndMakesItTheSelectedGun)
{
    GunsSoftShopTab& guns = OpenGuns(300);
    EXPECT_TRUE(Shown(Item(guns, 3).isNewItemImage.Get()));
    EXPECT_TRUE(guns.HasNewUncheckedItem());
    PressItem(guns, 3);
    EXPECT_EQ(previews.back(), "IceGun");
    // Pressing the item is enough to take its new mark away, before anything is bought. It was the
    // one unchecked item, so the tab's own mark goes with it.
    EXPECT_FALSE(Shown(Item(guns, 3).isNewItemImage.Get()));
    EXPECT_FALSE(guns.HasNewUncheckedItem());
    ASSERT_TRUE(BuyPressable(guns));
    PressBuy(guns);
    // 300 - 300 leaves 0: a balance equal to the price is enough.
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(GunType::IceGun));
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::IceGun);
    EXPECT_FALSE(PriceShown(Item(guns, 3)));
    EXPECT_TRUE(Shown(Item(guns, 3).availableImage.Get()));
}

TEST_F(GunsSoftShopTabTest, OneCoinShortTheButtonIsHalfTransparentAndFollowsOnlyWhenTheItemIsPressedAgain)
{
    GunsSoftShopTab& guns = OpenGuns(299);
    EXPECT_TRUE(PriceRed(Item(guns, 3)));
    PressItem(guns, 3);
    EXPECT_FALSE(BuyPressable(guns));
    EXPECT_FLOAT_EQ(guns.buyButton->buttonGroup->alpha(), 0.5f);
    // 299 + 1 reaches the price exactly, so the item could now be paid for.
    PlayerWallet::IncreaseCurrency(Currency::Money, 1);
    EXPECT_FALSE(PriceRed(Item(guns, 3))) << "the price turns white at once";
    EXPECT_FALSE(BuyPressable(guns));
    PressItem(guns, 3);
    EXPECT_TRUE(BuyPressable(guns));
}

TEST_F(GunsSoftShopTabTest, ABalanceSpentAfterTheButtonArmedSpendsNothingAndOffersTheGunAgainAtItsPrice)
{
    GunsSoftShopTab& guns = OpenGuns(300);
    PressItem(guns, 3);
    ASSERT_TRUE(BuyPressable(guns));
    PlayerWallet::DecreaseCurrency(Currency::Money, 1); // a skin bought in another tab
    ASSERT_TRUE(BuyPressable(guns)) << "the gun tab's button is not re-armed by the change notice";
    PressBuy(guns);
    // The button was armed at 300, but the purchase finds 299 and takes nothing. Without that
    // second look the gun would be handed over for too little money.
    EXPECT_EQ(Money(), 299);
    EXPECT_FALSE(GunProgress::IsGunUnlockedToUse(GunType::IceGun));
    EXPECT_TRUE(BuyShown(guns));
    EXPECT_FALSE(BuyPressable(guns));
}

TEST_F(GunsSoftShopTabTest, ALockedGunPreviewsWithoutABuyButtonAndClosingReturnsToTheSelectedGun)
{
    // Far more than a gun costs here, so a missing buy button cannot be for lack of money.
    GunsSoftShopTab& guns = OpenGuns(100000);
    EXPECT_EQ(Item(guns, 4).lockedLevelText->text(), "UNLOCK AT\nLEVEL 9") << "1 + 2 + 2 + 3 levels, plus one";
    PressItem(guns, 4);
    EXPECT_EQ(previews.back(), "StoneGun");
    EXPECT_FALSE(BuyShown(guns));
    PressItem(guns, 0);
    EXPECT_FALSE(BuyShown(guns)) << "an owned gun only previews";
    // Drops the previews of the presses above, so the count below sees just what closing the shop
    // brings.
    previews.clear();
    shop->close_->Press();
    // Exactly one preview of the selected gun: none would leave another gun in the hands, two
    // would mean that closing reports twice.
    EXPECT_EQ(std::count(previews.begin(), previews.end(), "FireGun"), 1);
}

} // namespace
} // namespace game::testing
