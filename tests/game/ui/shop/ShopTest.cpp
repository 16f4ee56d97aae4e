/*
 * Drives the shop from the main screen button through the tab headers to the close button, and
 * reads the outcome from the scene and from notices on the Observer hub. Preferences and Boot
 * arguments decide which tabs and badges show, so they are set before the visit. VisitShop fills
 * `shop`, and Open and Tab go through that pointer, so they must come after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/ui/shop/GunsShopTab.h"
#include "game/ui/shop/GunsSoftShopTab.h"
#include "game/ui/shop/PolymorphSkinsShopTab.h"
#include "game/ui/shop/ShopFixture.h"
#include "game/ui/shop/SkinsShopTab.h"

namespace game::testing {
namespace {

using ShopTest = ShopFixture;

TEST_F(ShopTest, TheFirstLevelHasNoShopAndNoShopButton)
{
    // Visit is called directly because VisitShop asserts that a shop exists, which is what must
    // not hold here.
    engine::Prefs::SetInt("currentUILevel", 1);
    Visit();
    EXPECT_EQ(engine::FindObjectOfType<Shop>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<TabButton>(), nullptr);
}

TEST_F(ShopTest, TheMainScreenButtonOpensTheShopEveryHeaderBringsItsTabAndClosingRestoresTheMainScreen)
{
    Boot(0, 1);
    VisitShop();
    // The listeners are added before the shop is opened, or the first two notices would be missed.
    std::vector<std::string> told;
    Observer* hub = Observer::Instance();
    hub->OnShopOpened.Add([&told] { told.emplace_back("opened"); });
    hub->OnShopClosed.Add([&told] { told.emplace_back("closed"); });
    hub->OnNeedDisableCrossPromo.Add([&told] { told.emplace_back("promo off"); });
    hub->OnNeedEnableCrossPromo.Add([&told] { told.emplace_back("promo on"); });

    MainScreenButton().button->Press();
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_FALSE(MainScreenButton().gameObject().activeSelf());
    EXPECT_EQ(shop->tabs.size(), 3U);
    ASSERT_NE(Tab<GunsShopTab>(), nullptr) << "the standard tab set sells guns for videos";
    EXPECT_EQ(Tab<GunsSoftShopTab>(), nullptr);

    // A header press must move its page to the last place among its siblings: with three children,
    // that is index 2. The inner loop then checks that the pressed tab's header alone is marked as
    // selected.
    for (ShopTab* tab : std::vector<ShopTab*>{Tab<GunsShopTab>(), Tab<SkinsShopTab>(), Tab<PolymorphSkinsShopTab>()}) {
        tab->OpenTabButton()->button->Press();
        const engine::Transform& page = tab->transform();
        EXPECT_EQ(page.GetSiblingIndex(), page.parent()->childCount() - 1) << "in front";
        for (const engine::Ref<ShopTab>& other : shop->tabs)
            EXPECT_EQ(other->OpenTabButton()->selectedImage->activeSelf(), other.Get() == tab);
    }
    shop->close_->Press();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(MainScreenButton().gameObject().activeSelf());
    // This guard has to stop the test when too few notices came, since stepping two entries from
    // either end of a shorter vector would leave its bounds. Notices between the first two and
    // last two are not compared.
    ASSERT_GE(told.size(), 4U);
    EXPECT_EQ((std::vector<std::string>(told.begin(), told.begin() + 2)), (std::vector<std::string>{"opened", "promo off"}));
    EXPECT_EQ((std::vector<std::string>(told.end() - 2, told.end())), (std::vector<std::string>{"closed", "promo on"}));

    hub->OnStartGame.Raise();
    EXPECT_FALSE(MainScreenButton().gameObject().activeSelf()) << "the shop goes when the level starts";
}

TEST_F(ShopTest, TheSoftCurrencyVariantSellsGunsForMoneyAndWithoutTheEventTheFigureTabStaysHidden)
{
    Boot(2, 0);
    VisitShop();
    ASSERT_NE(Tab<GunsSoftShopTab>(), nullptr);
    EXPECT_EQ(Tab<GunsShopTab>(), nullptr);
    MainScreenButton().button->Press();
    // The tab is hidden, not removed from the shop's list, so code that walks the list still meets
    // it. The header is checked with activeInHierarchy, which also counts a hidden parent.
    PolymorphSkinsShopTab* figures = Tab<PolymorphSkinsShopTab>();
    ASSERT_NE(figures, nullptr) << "the badge still asks it";
    EXPECT_FALSE(figures->gameObject().activeSelf());
    EXPECT_FALSE(figures->OpenTabButton()->gameObject().activeInHierarchy());
}

TEST_F(ShopTest, TheBadgeOnTheShopButtonTellsOfAnItemNotLookedAtAndGoesOnceItIs)
{
    // This puts Beast, item 1, into the shop as something not yet looked at, which is what lights
    // the badge.
    engine::Prefs::SetInt("BeastProgressToShop", 1);
    VisitShop();
    EXPECT_TRUE(shop->newItemIndicator->activeSelf());
    SkinsShopTab& skins = Open<SkinsShopTab>();
    EXPECT_TRUE(Shown(Item(skins, 1).isNewItemImage.Get()));
    EXPECT_FALSE(Shown(Item(skins, 0).isNewItemImage.Get())) << "Standard is never new";
    // A press is enough to count as a look; nothing is bought. The item's mark goes at once, and
    // the badge is checked after closing.
    PressItem(skins, 1);
    EXPECT_FALSE(Shown(Item(skins, 1).isNewItemImage.Get()));
    shop->close_->Press();
    EXPECT_FALSE(shop->newItemIndicator->activeSelf());

    VisitShop(); // a restart keeps the look
    EXPECT_FALSE(shop->newItemIndicator->activeSelf());
    EXPECT_TRUE(engine::Prefs::HasKey("BeastIsCheckedInShop"));
}

} // namespace
} // namespace game::testing
