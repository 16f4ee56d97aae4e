/*
 * Maps each shop item to the gun table step of the same index and drives its looks: owned, in the
 * shop, or locked until a level. A press clears the old offer, selects or previews the gun, and
 * asks the derived tab for a new offer only when the gun is in the shop and not owned. Previews go
 * out through the hub's OnChangeGun event, which closing the shop raises again with the selected
 * gun.
 */
#include "game/ui/shop/GunsTab.h"

#include <cstdint>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "game/frame/Observer.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/progression/Saturation.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/shop/ShopItemButton.h"

namespace game {

ENGINE_COMPONENT(GunsTab) { type.Base<ShopTab>().Field("gunProgression", &GunsTab::gunProgression); }

std::size_t GunsTab::StepCount() const
{
    const GunProgression* table = gunProgression.Get();
    return table != nullptr ? table->steps.size() : 0;
}

std::optional<GunType> GunsTab::GunAt(std::size_t index) const
{
    const GunProgression* table = gunProgression.Get();
    if (table == nullptr || index >= table->steps.size())
        return std::nullopt;
    return table->steps[index].Gun();
}

void GunsTab::UpdateItemsStatuses()
{
    std::int64_t levels = 0;
    const std::size_t shown = ShownItems(StepCount(), "gunProgression");
    for (std::size_t i = 0; i < shown; ++i) {
        ShopItemButton* item = Item(i);
        const std::optional<GunType> gun = GunAt(i);
        if (item == nullptr || !gun)
            continue;
        // Owned guns are counted too, since the level of a locked gun builds on the steps before
        // it. With counts 0, 3 and 4, a locked third item shows level 0 + 3 + 4 + 1 = 8. The sum
        // is kept in 64 bits and narrowed only for display.
        levels += gunProgression->steps[i].levelsCountToGet;
        item->SetItemSprite(GunProgress::GunImage(*gun));
        if (GunProgress::IsGunUnlockedToUse(*gun))
            item->SetItemAvailable();
        else if (GunProgress::IsGunUnlockedToShop(*gun))
            ShowInShop(*item, *gun);
        else
            item->SetItemAvailableForLevel(SaturateToInt32(levels + 1));
    }
}

void GunsTab::PressItem(ShopItemButton& /*item*/, std::size_t index)
{
    const std::optional<GunType> gun = GunAt(index);
    if (!gun)
        return;
    // The items share one buy button, so the previous item's offer must go first; a press on an
    // owned or locked gun then ends with no offer at all.
    HideBuyButton();
    SelectOrPreview(*gun);
    if (!GunProgress::IsGunUnlockedToUse(*gun) && GunProgress::IsGunUnlockedToShop(*gun))
        OfferInShop(*gun);
}

void GunsTab::SelectOrPreview(GunType gun)
{
    // Read before SelectGun, which may itself change the selection and so hide that the gun was
    // newly taken.
    const bool wasSelected = GunsHolder::LastSelectedGun() == gun;
    GunButtonsHolder* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    const bool selected = slider != nullptr && slider->SelectGun(gun);
    // The slider's press does nothing for the gun already selected, while the hands may still
    // show a gun previewed before it.
    if (selected && !wasSelected)
        return;
    if (Observer* hub = Hub())
        hub->OnChangeGun.Raise(gun);
}

void GunsTab::OnShopClosed()
{
    if (Observer* hub = Hub())
        hub->OnChangeGun.Raise(GunsHolder::LastSelectedGun());
}

} // namespace game
