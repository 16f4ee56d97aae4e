/*
 * Sells guns for Money and keeps their new marks. Pressing an item records it as looked at,
 * refreshes the tab and arms the buy button; the button's press comes back to Buy, which checks
 * ownership and balance again before it takes the Money and unlocks the gun.
 */
#include "game/ui/shop/GunsSoftShopTab.h"

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/shop/BuyButton.h"
#include "game/ui/shop/ShopItemButton.h"
#include "game/ui/shop/ShopItemFreshnessCheck.h"

namespace game {

ENGINE_COMPONENT(GunsSoftShopTab) { type.Base<GunsTab>(); }

namespace {
int Money() { return PlayerWallet::GetCurrency(Currency::Money); }
} // namespace

bool GunsSoftShopTab::IsNew(GunType gun)
{
    return GunProgress::IsGunUnlockedToShop(gun) && !GunProgress::IsGunUnlockedToUse(gun) &&
           !ShopItemFreshnessCheck::IsItemCheckedInShop(engine::EnumName(gun));
}

bool GunsSoftShopTab::HasNewUncheckedItem() const
{
    for (std::size_t i = 1; i < itemButtons.size(); ++i)
        if (const std::optional<GunType> gun = GunAt(i); gun && IsNew(*gun))
            return true;
    return false;
}

void GunsSoftShopTab::ShowInShop(ShopItemButton& item, GunType gun)
{
    item.SetAsNewUncheckedItem(IsNew(gun));
    const int cost = GunProgress::GunCost(gun);
    // A balance equal to the cost is enough: a gun for 500 can be bought with 500 Money but not
    // with 499.
    item.SetItemAvailableFor(Currency::Money, cost, Money() >= cost);
}

void GunsSoftShopTab::OfferInShop(GunType gun)
{
    // Recorded before the refresh, because ShowInShop asks IsNew again there and drops the mark
    // only if the check is already stored.
    ShopItemFreshnessCheck::SetItemCheckedInShop(engine::EnumName(gun));
    UpdateItemsStatuses();
    BuyButton* buy = buyButton.Get();
    if (buy == nullptr)
        return;
    const int cost = GunProgress::GunCost(gun);
    buy->ShowButtonWithCost(Currency::Money, [this, gun] { Buy(gun); }, cost, Money() >= cost);
}

// The balance may have changed since the button was shown: the price is checked at the press.
void GunsSoftShopTab::Buy(GunType gun)
{
    GunProgress* progress = GunProgress::Instance();
    const int cost = GunProgress::GunCost(gun);
    // Nothing is charged for a gun already owned, or when there is no progress object to take the
    // unlock.
    if (progress == nullptr || GunProgress::IsGunUnlockedToUse(gun)) {
        UpdateItemsStatuses();
        return;
    }
    if (Money() < cost) {
        // The buy button hid itself before this handler ran, so the offer is made again, now
        // dimmed because the balance is too low.
        OfferInShop(gun);
        return;
    }
    PlayerWallet::DecreaseCurrency(Currency::Money, cost);
    progress->UnlockGunToUse(gun);
    UpdateItemsStatuses();
}

} // namespace game
