/*
 * Buys and selects figures through the shop's own buttons, paying in Candy, and checks the outcome
 * both on screen and in PolymorphSkinProgress. OpenFigures stores the balance before it boots and
 * visits the shop, then hands back the figure tab. A test can call it again to start a new visit
 * on the preferences left by the first one. The two tests sit on either side of the price, with
 * 200 and 199 Candy.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/progression/PlayerWallet.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "game/ui/shop/PolymorphSkinsShopTab.h"
#include "game/ui/shop/ShopFixture.h"

namespace game::testing {
namespace {

// The polymorph event is on; the sheep (item 3) costs 200 Candy.
class PolymorphSkinsShopTabTest : public ShopFixture {
protected:
    PolymorphSkinsShopTab& OpenFigures(int candy)
    {
        engine::Prefs::SetInt("Candy", candy);
        Boot(0, 1);
        VisitShop();
        return Open<PolymorphSkinsShopTab>();
    }
};

TEST_F(PolymorphSkinsShopTabTest, ExactlyEnoughCandyBuysAFigureWhichTheSelectButtonThenMakesTheChosenOne)
{
    // The balance equals the price, so the purchase must go through and leave 0: the check has to
    // be "at least the price", not "more than".
    PolymorphSkinsShopTab& figures = OpenFigures(200);
    EXPECT_TRUE(figures.skinView->gameObject().activeSelf()) << "the tab in front shows the figure view";
    EXPECT_TRUE(Shown(Item(figures, 0).equipedImage.Get())) << "Gift is the chosen figure at first";
    PressItem(figures, 3);
    EXPECT_EQ(figures.skinView->sprite(), PolymorphSkinProgress::SkinSprite(PolymorphSkin::Sheep));
    ASSERT_TRUE(BuyPressable(figures));
    PressBuy(figures);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Candy), 0);
    EXPECT_TRUE(PolymorphSkinProgress::IsSkinUnlocked(PolymorphSkin::Sheep));
    // Buying unlocks the sheep but leaves Gift chosen. The choice moves when the select button is
    // pressed.
    EXPECT_EQ(PolymorphSkinProgress::CurrentSkin(), PolymorphSkin::Gift);
    ASSERT_TRUE(figures.selectButton->gameObject().activeSelf()) << "the refresh offers the bought figure";
    figures.selectButton->Press();
    EXPECT_EQ(PolymorphSkinProgress::CurrentSkin(), PolymorphSkin::Sheep);
    EXPECT_TRUE(Shown(Item(figures, 3).equipedImage.Get()));
    EXPECT_FALSE(figures.selectButton->gameObject().activeSelf());
}

TEST_F(PolymorphSkinsShopTabTest, AFigureOneCandyShortCannotBeBoughtAndTheNewMarksWaitForThePolymorphGun)
{
    PolymorphSkinsShopTab& figures = OpenFigures(199);
    EXPECT_TRUE(PriceRed(Item(figures, 3)));
    EXPECT_FALSE(figures.HasNewUncheckedItem());
    EXPECT_FALSE(Shown(Item(figures, 3).isNewItemImage.Get()));
    PressItem(figures, 3);
    EXPECT_FALSE(BuyPressable(figures));
    // The press is sent although the button refuses it, to show that no purchase slips through.
    PressBuy(figures);
    EXPECT_FALSE(PolymorphSkinProgress::IsSkinUnlocked(PolymorphSkin::Sheep));

    // New marks appear once this progress is stored. Item 1 was never pressed and gets its mark;
    // item 3 was pressed during the first visit and gets none, although no mark was showing on it
    // then.
    engine::Prefs::SetInt("PolymorphGunProgress", 1);
    PolymorphSkinsShopTab& again = OpenFigures(199);
    EXPECT_TRUE(again.HasNewUncheckedItem());
    EXPECT_TRUE(Shown(Item(again, 1).isNewItemImage.Get()));
    EXPECT_FALSE(Shown(Item(again, 3).isNewItemImage.Get())) << "the sheep was looked at";
}

} // namespace
} // namespace game::testing
