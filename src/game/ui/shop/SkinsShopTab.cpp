/*
 * Drives the hand skin page from skin progress, the money balance and the worn skin. A click goes
 * through Press, which clears both action buttons, remembers the skin, announces it on the hub and
 * then offers equip or buy. Those buttons lead to Equip and Buy, which end in a refresh, and the
 * refresh presses the remembered skin again. Press must therefore not call the refresh itself, or
 * the two would recurse.
 */
#include "game/ui/shop/SkinsShopTab.h"

#include <algorithm>
#include <cstdint>

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/player/HandsHolder.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/progression/Saturation.h"
#include "game/frame/Visibility.h"
#include "game/ui/shop/BuyButton.h"
#include "game/ui/shop/ShopItemButton.h"
#include "game/ui/shop/ShopItemFreshnessCheck.h"

namespace game {

ENGINE_COMPONENT(SkinsShopTab) { type.Base<ShopTab>().Field("equipButton", &SkinsShopTab::equipButton); }

namespace {

int Money() { return PlayerWallet::GetCurrency(Currency::Money); }

// Every skin but None, in the order of their numbers.
constexpr std::size_t kSkins = static_cast<std::size_t>(HandsSkin::None);

// Button index and enum value are the same number, so the button list must keep the enum's order.
HandsSkin SkinAt(std::size_t index) { return static_cast<HandsSkin>(index); }

} // namespace

std::size_t SkinsShopTab::SkinCount() const { return kSkins; }

bool SkinsShopTab::IsNew(HandsSkin skin)
{
    return skin != HandsSkin::Standard && HandsSkinProgress::IsHandsSkinUnlockedToShop(skin) &&
           !ShopItemFreshnessCheck::IsItemCheckedInShop(engine::EnumName(skin));
}

bool SkinsShopTab::HasNewUncheckedItem() const
{
    // Stops at the shorter of the button list and the skin count, so a skin without a button
    // cannot raise the mark.
    for (std::size_t i = 1; i < std::min(itemButtons.size(), kSkins); ++i)
        if (IsNew(SkinAt(i)))
            return true;
    return false;
}

void SkinsShopTab::UpdateItemsStatuses()
{
    // A running total over the skins, kept in 64 bits and clamped to 32 when shown.
    std::int64_t levels = 0;
    const HandsSkin worn = HandsHolder::LastSelectedHandsSkin();
    const std::size_t shown = ShownItems(SkinCount(), "HandsSkin");
    for (std::size_t i = 0; i < shown; ++i) {
        const HandsSkin skin = SkinAt(i);
        // Added before the missing-button check, so a gap in the list does not lower the levels of
        // later skins. With counts 0, 3 and 4, skins 1 and 2 show levels 4 and 8 while locked.
        levels += HandsSkinProgress::LevelsCountToGet(skin);
        ShopItemButton* item = Item(i);
        if (item == nullptr)
            continue;
        // Comes before the marks are set: Press stores the checked flag, so IsNew below already
        // sees it. None equals kSkins and lies past the loop, so without a clicked skin nothing is
        // pressed.
        if (skin == lastClickedHandsSkin)
            Press(skin);
        item->SetItemSprite(HandsSkinProgress::HandsSkinImage(skin));
        item->SetEquiped(skin == worn);
        item->SetAsNewUncheckedItem(IsNew(skin));
        if (HandsSkinProgress::IsHandsSkinUnlockedToUse(skin)) {
            item->SetItemAvailable();
        } else if (HandsSkinProgress::IsHandsSkinUnlockedToShop(skin)) {
            const int cost = HandsSkinProgress::HandsSkinCost(skin);
            item->SetItemAvailableFor(Currency::Money, cost, Money() >= cost);
        } else {
            item->SetItemAvailableForLevel(SaturateToInt32(levels + 1));
        }
    }
}

void SkinsShopTab::PressItem(ShopItemButton& /*item*/, std::size_t index)
{
    if (index >= SkinCount())
        return;
    Press(SkinAt(index));
}

void SkinsShopTab::Press(HandsSkin skin)
{
    // Both buttons go first, so the early return and the locked case below leave no offer from an
    // earlier press.
    HideBuyButton();
    HideEquipButton();
    lastClickedHandsSkin = skin;
    ShopItemFreshnessCheck::SetItemCheckedInShop(engine::EnumName(skin));
    if (ShopItemButton* item = Item(static_cast<std::size_t>(skin)))
        item->SetAsNewUncheckedItem(false);
    if (Observer* hub = Hub())
        hub->OnChangeHandSkin.Raise(skin);

    if (HandsSkinProgress::IsHandsSkinUnlockedToUse(skin)) {
        engine::Button* equip = equipButton.Get();
        // The worn skin gets no equip button.
        if (equip == nullptr || skin == HandsHolder::LastSelectedHandsSkin())
            return;
        equip->gameObject().SetActive(true);
        // The handler captures this skin, so it replaces the previous one; a leftover handler
        // would equip the skin of an earlier press.
        equip->ReplaceClickHandlers([this, skin] { Equip(skin); }, this);
    } else if (skin != HandsSkin::Standard && HandsSkinProgress::IsHandsSkinUnlockedToShop(skin)) {
        if (BuyButton* buy = buyButton.Get()) {
            const int cost = HandsSkinProgress::HandsSkinCost(skin);
            buy->ShowButtonWithCost(Currency::Money, [this, skin] { Buy(skin); }, cost, Money() >= cost);
        }
    }
}

void SkinsShopTab::Equip(HandsSkin skin)
{
    HideEquipButton();
    // Stored before the events and the refresh, so anything they read from this preference is the
    // new skin.
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedHandSkin, static_cast<int>(skin));
    if (Observer* hub = Hub()) {
        hub->OnChangeHandSkin.Raise(skin);
        hub->OnPlayerSelectedHandsSkin.Raise(skin);
    }
    UpdateItemsStatuses();
}

// The balance may have changed since the button was shown: the price is checked at the press,
// and a short one leaves the skin on offer as the refresh shows it.
void SkinsShopTab::Buy(HandsSkin skin)
{
    HandsSkinProgress* progress = HandsSkinProgress::Instance();
    const int cost = HandsSkinProgress::HandsSkinCost(skin);
    // The unlock test keeps a repeated press from charging twice for the same skin.
    if (progress != nullptr && !HandsSkinProgress::IsHandsSkinUnlockedToUse(skin) && Money() >= cost) {
        PlayerWallet::DecreaseCurrency(Currency::Money, cost);
        progress->UnlockHandsSkinToUse(skin);
    }
    UpdateItemsStatuses();
}

void SkinsShopTab::HideEquipButton() const { SetShown(equipButton, false); }

void SkinsShopTab::OnShopClosed()
{
    // With None remembered, the next refresh presses no item again.
    lastClickedHandsSkin = HandsSkin::None;
    HideBuyButton();
    HideEquipButton();
    if (Observer* hub = Hub())
        hub->OnChangeHandSkin.Raise(HandsHolder::LastSelectedHandsSkin());
}

} // namespace game
