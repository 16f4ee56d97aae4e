/*
 * Follows a hands skin through its states in the shop: locked, for sale, owned and worn. OpenSkins
 * puts Beast up for sale and sets the money before the visit, then opens the tab. The tests press
 * items and buttons and compare three things: the wallet, the worn skin that HandsHolder reports,
 * and the previews that ShopFixture records from the hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "game/player/HandsHolder.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/shop/ShopFixture.h"
#include "game/ui/shop/SkinsShopTab.h"

namespace game::testing {
namespace {

// Beast (item 1) is in the shop for 500.
class SkinsShopTabTest : public ShopFixture {
protected:
    SkinsShopTab& OpenSkins(int money)
    {
        // This makes Beast available to buy, not owned: its price still shows when the tab opens.
        engine::Prefs::SetInt("BeastProgressToShop", 1);
        SetMoney(money);
        VisitShop();
        return Open<SkinsShopTab>();
    }
};

TEST_F(SkinsShopTabTest, ExactlyEnoughBuysTheSkinOnceAndWearsIt)
{
    SkinsShopTab& skins = OpenSkins(500);
    EXPECT_TRUE(PriceShown(Item(skins, 1)));
    EXPECT_FALSE(PriceRed(Item(skins, 1)));
    PressItem(skins, 1);
    EXPECT_EQ(previews.back(), "Beast") << "the hands preview the skin";
    ASSERT_TRUE(BuyPressable(skins));
    PressBuy(skins);
    // The second press must change nothing. The balance has to stop at 0 instead of falling to
    // -500.
    PressBuy(skins);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(HandsSkinProgress::IsHandsSkinUnlockedToUse(HandsSkin::Beast));
    EXPECT_EQ(HandsHolder::LastSelectedHandsSkin(), HandsSkin::Beast);
    EXPECT_TRUE(Shown(Item(skins, 1).equipedImage.Get()));
    EXPECT_FALSE(PriceShown(Item(skins, 1)));
    EXPECT_FALSE(BuyShown(skins));
}

TEST_F(SkinsShopTabTest, OneCoinShortShowsARedPriceAndAHalfTransparentButtonThatFollowsTheNextCoinAtOnce)
{
    SkinsShopTab& skins = OpenSkins(499);
    EXPECT_TRUE(PriceRed(Item(skins, 1)));
    PressItem(skins, 1);
    ASSERT_TRUE(BuyShown(skins));
    EXPECT_FALSE(BuyPressable(skins));
    // Too little money leaves the button visible but faded, whereas a skin that is not for sale
    // hides it.
    EXPECT_FLOAT_EQ(skins.buyButton->buttonGroup->alpha(), 0.5f);
    PressBuy(skins);
    EXPECT_EQ(Money(), 499);

    // Nothing is pressed between these checks. 499 + 1 reaches the price of 500 and must enable
    // the button, and taking the coin back must disable it again, so the open tab has to react to
    // wallet changes by itself.
    PlayerWallet::IncreaseCurrency(Currency::Money, 1);
    EXPECT_FALSE(PriceRed(Item(skins, 1)));
    EXPECT_TRUE(BuyPressable(skins)) << "the clicked skin's buttons follow the change notice";
    PlayerWallet::DecreaseCurrency(Currency::Money, 1);
    EXPECT_FALSE(BuyPressable(skins));
}

TEST_F(SkinsShopTabTest, StandardIsNeverForSaleALockedSkinNamesItsLevelAndClosingPutsTheWornSkinBack)
{
    // With this much money, a missing buy button cannot be put down to the price.
    SkinsShopTab& skins = OpenSkins(100000);
    PressItem(skins, 0);
    EXPECT_FALSE(BuyShown(skins));
    EXPECT_FALSE(skins.equipButton->gameObject().activeSelf()) << "Standard is worn";
    EXPECT_TRUE(Shown(Item(skins, 2).lockedImage.Get()));
    EXPECT_EQ(Item(skins, 2).lockedLevelText->text(), "UNLOCK AT\nLEVEL 11") << "Beast 5 + Cyber 5 levels, plus one";
    PressItem(skins, 2);
    EXPECT_FALSE(BuyShown(skins));
    shop->close_->Press();
    // Whatever was previewed while browsing, the last notice after closing must name the worn
    // skin.
    EXPECT_EQ(previews.back(), "Standard");
}

TEST_F(SkinsShopTabTest, AnOwnedSkinIsEquippedWithItsButtonAndStaysWornAfterAReload)
{
    // Cyber is owned through its progress, without a purchase, which is why a balance of 0 is
    // enough here.
    engine::Prefs::SetInt("CyberProgress", 1);
    SkinsShopTab& skins = OpenSkins(0);
    std::vector<HandsSkin> selected;
    Observer::Instance()->OnPlayerSelectedHandsSkin.Add([&selected](HandsSkin skin) { selected.push_back(skin); });
    PressItem(skins, 2);
    ASSERT_TRUE(skins.equipButton->gameObject().activeSelf());
    skins.equipButton->Press();
    // The whole list is compared, so a second notice for the same press would fail the test.
    EXPECT_EQ(selected, std::vector<HandsSkin>{HandsSkin::Cyber});
    EXPECT_EQ(HandsHolder::LastSelectedHandsSkin(), HandsSkin::Cyber);
    EXPECT_FALSE(skins.equipButton->gameObject().activeSelf());
    EXPECT_TRUE(Shown(Item(skins, 2).equipedImage.Get()));
    EXPECT_FALSE(Shown(Item(skins, 0).equipedImage.Get()));

    // OpenSkins sets Beast's shop progress and the money again but does not touch the worn skin,
    // so Cyber must come from what the first visit stored.
    SkinsShopTab& again = OpenSkins(0);
    EXPECT_TRUE(Shown(Item(again, 2).equipedImage.Get()));
    PressItem(again, 2);
    EXPECT_FALSE(again.equipButton->gameObject().activeSelf()) << "the worn skin offers no equip";
}

} // namespace
} // namespace game::testing
