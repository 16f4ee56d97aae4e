/*
 * Shows the polymorph figures as shop items, sells the locked ones for Candy and lets the player
 * choose among the unlocked ones. The last clicked figure is the state that ties the methods
 * together: Press stores it, and each refresh presses it again, so the buy or select button
 * follows a purchase, a choice or a change of balance. Closing the shop clears it. The whole tab
 * depends on the event flag read once in Awake.
 */
#include "game/ui/shop/PolymorphSkinsShopTab.h"

#include <algorithm>

#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerWallet.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "game/remote/RemoteEventPolymorphConfig.h"
#include "game/frame/Visibility.h"
#include "game/ui/shop/BuyButton.h"
#include "game/ui/shop/ShopItemButton.h"
#include "game/ui/shop/ShopItemFreshnessCheck.h"
#include "game/ui/shop/TabButton.h"

namespace game {

ENGINE_COMPONENT(PolymorphSkinsShopTab)
{
    type.Base<ShopTab>()
        .Field("selectButton", &PolymorphSkinsShopTab::selectButton)
        .Field("handsView", &PolymorphSkinsShopTab::handsView)
        .Field("skinViewBG", &PolymorphSkinsShopTab::skinViewBG)
        .Field("skinView", &PolymorphSkinsShopTab::skinView);
}

namespace {

int Candy() { return PlayerWallet::GetCurrency(Currency::Candy); }

// Item i stands for the figure with enum value i, so the values must run from 0 without gaps and
// Raptor must stay the last one. A figure added after it would get no item until this constant is
// moved.
constexpr int kLastFigure = static_cast<int>(PolymorphSkin::Raptor);
constexpr std::size_t kFigures = kLastFigure + 1;

PolymorphSkin FigureAt(std::size_t index) { return static_cast<PolymorphSkin>(index); }

} // namespace

void PolymorphSkinsShopTab::Awake()
{
    // Set before the refresh below, which returns at once while the flag is false.
    eventOn_ = RemoteEventPolymorphConfig::IsEventEnabled();
    if (!eventOn_) {
        // The header is a separate object from the tab, so it is switched off on its own.
        if (TabButton* header = OpenTabButton())
            header->gameObject().SetActive(false);
        gameObject().SetActive(false);
        return;
    }
    // No figure counts as clicked yet, so the first refresh fills the items without pressing one
    // and without bringing up a button.
    lastClickedSkin = -1;
    UpdateItemsStatuses();
    OnSelected.Add(this, &PolymorphSkinsShopTab::ShowSkinView);
    OnUnselected.Add(this, &PolymorphSkinsShopTab::ShowHandsView);
}

void PolymorphSkinsShopTab::OnDestroy()
{
    OnSelected.Remove(this, &PolymorphSkinsShopTab::ShowSkinView);
    OnUnselected.Remove(this, &PolymorphSkinsShopTab::ShowHandsView);
}

bool PolymorphSkinsShopTab::IsNew(PolymorphSkin skin) { return !ShopItemFreshnessCheck::IsItemCheckedInShop(engine::EnumName(skin)); }

bool PolymorphSkinsShopTab::HasNewUncheckedItem() const
{
    if (!GunProgress::IsGunUnlockedToUse(GunType::PolymorphGun))
        return false;
    for (int skin = static_cast<int>(PolymorphSkin::Snowman); skin <= kLastFigure; ++skin)
        if (IsNew(static_cast<PolymorphSkin>(skin)))
            return true;
    return false;
}

void PolymorphSkinsShopTab::UpdateItemsStatuses()
{
    // The shop refreshes its tabs on every money change, and that call can also reach this tab
    // when the event is off.
    if (!eventOn_)
        return;
    const PolymorphSkin chosen = PolymorphSkinProgress::CurrentSkin();
    const bool gunOwned = GunProgress::IsGunUnlockedToUse(GunType::PolymorphGun);
    const std::size_t shown = ShownItems(kFigures, "PolymorphSkin");
    for (std::size_t i = 0; i < shown; ++i) {
        const PolymorphSkin skin = FigureAt(i);
        ShopItemButton* item = Item(i);
        if (item == nullptr)
            continue;
        // Pressing the clicked figure again rebuilds its offer for the current balance. This comes
        // before the new mark is set below, because Press records a locked figure as looked at and
        // IsNew must already see that.
        if (static_cast<int>(i) == lastClickedSkin)
            Press(skin);
        item->SetItemSprite(PolymorphSkinProgress::SkinSprite(skin));
        item->SetEquiped(skin == chosen);
        if (PolymorphSkinProgress::IsSkinUnlocked(skin)) {
            item->SetItemAvailable();
            item->SetAsNewUncheckedItem(false);
        } else {
            const int cost = PolymorphSkinProgress::SkinCost(skin);
            item->SetItemAvailableFor(Currency::Candy, cost, Candy() >= cost);
            // The mark needs the polymorph gun to be owned, the same condition HasNewUncheckedItem
            // starts with, so items are not marked as new while the shop's badge ignores them.
            item->SetAsNewUncheckedItem(gunOwned && IsNew(skin));
        }
    }
}

void PolymorphSkinsShopTab::PressItem(ShopItemButton& /*item*/, std::size_t index)
{
    if (index < kFigures)
        Press(FigureAt(index));
}

void PolymorphSkinsShopTab::Press(PolymorphSkin skin)
{
    // Both buttons are hidden first and at most one comes back: buy for a locked figure, select
    // for an unlocked one that is not in use. The figure in use leaves both hidden.
    HideBuyButton();
    SetShown(selectButton, false);
    lastClickedSkin = static_cast<int>(skin);
    if (engine::Image* view = skinView.Get())
        view->SetSprite(PolymorphSkinProgress::SkinSprite(skin));
    if (!PolymorphSkinProgress::IsSkinUnlocked(skin)) {
        // Only a locked figure is recorded as looked at; the mark is also cleared here directly,
        // since a press on an item does not run a full refresh.
        ShopItemFreshnessCheck::SetItemCheckedInShop(engine::EnumName(skin));
        if (ShopItemButton* item = Item(static_cast<std::size_t>(skin)))
            item->SetAsNewUncheckedItem(false);
        if (BuyButton* buy = buyButton.Get()) {
            const int cost = PolymorphSkinProgress::SkinCost(skin);
            buy->ShowButtonWithCost(Currency::Candy, [this, skin] { Buy(skin); }, cost, Candy() >= cost);
        }
    } else if (skin != PolymorphSkinProgress::CurrentSkin()) {
        if (engine::Button* select = selectButton.Get()) {
            select->gameObject().SetActive(true);
            // The one select button serves all figures, so the handler of the figure pressed
            // before is replaced rather than joined by a second one.
            select->ReplaceClickHandlers([this, skin] { Select(skin); }, this);
        }
    }
}

void PolymorphSkinsShopTab::Select(PolymorphSkin skin)
{
    SetShown(selectButton, false);
    PolymorphSkinProgress::ChangeCurrentSkin(skin);
    // The refresh moves the equipped mark and presses the clicked figure again; as it is now the
    // current one, the select button stays hidden.
    UpdateItemsStatuses();
}

// The balance may have changed since the button was shown: the price is checked at the press.
void PolymorphSkinsShopTab::Buy(PolymorphSkin skin)
{
    PolymorphSkinProgress* progress = PolymorphSkinProgress::Instance();
    const int cost = PolymorphSkinProgress::SkinCost(skin);
    // If any condition fails, no Candy is taken. With a cost of 30 and 20 Candy left, the purchase
    // is skipped and the refresh below offers the figure again with a dimmed button.
    if (progress != nullptr && !PolymorphSkinProgress::IsSkinUnlocked(skin) && Candy() >= cost) {
        PlayerWallet::DecreaseCurrency(Currency::Candy, cost);
        progress->UnlockSkin(skin);
    }
    // Needed on both paths, because the buy button is already hidden by now. After a purchase the
    // repeated press finds the figure unlocked and brings up the select button instead.
    UpdateItemsStatuses();
}

void PolymorphSkinsShopTab::OnShopClosed()
{
    // Without this reset, a money change after closing would press the figure again and bring its
    // button back.
    lastClickedSkin = -1;
    HideBuyButton();
    SetShown(selectButton, false);
}

void PolymorphSkinsShopTab::ShowSkinView() { ShowViews(true); }
void PolymorphSkinsShopTab::ShowHandsView() { ShowViews(false); }

// The hands and the figure's picture with its background are opposites: one call switches all
// three, so they cannot be left showing together.
void PolymorphSkinsShopTab::ShowViews(bool skin)
{
    SetShown(handsView, !skin);
    SetShown(skinViewBG, skin);
    SetShown(skinView, skin);
}

} // namespace game
