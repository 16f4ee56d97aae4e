#pragma once

#include <optional>

#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/progression/GunProgression.h"
#include "game/ui/shop/ShopTab.h"

namespace game {

// What the two gun tabs share: item i is step i of the gun table, shown owned, in the shop, or
// locked until the level where the table's counts add up to it. A press on a gun the player may
// use selects it through the gun slider, as a press on its slider button would; any other gun
// is only previewed on the hands, and closing the shop puts the selected gun back. The tabs
// differ in how a gun of the shop is priced and bought.
class GunsTab : public ShopTab {
public:
    // Data
    engine::AssetRef<GunProgression> gunProgression;

    void UpdateItemsStatuses() override;
    void OnShopClosed() override;

protected:
    void PressItem(ShopItemButton& item, std::size_t index) override;

    // The look of an item whose gun is in the shop but not owned.
    virtual void ShowInShop(ShopItemButton& item, GunType gun) = 0;
    // The buy button's offer for such a gun, once its item is pressed.
    virtual void OfferInShop(GunType gun) = 0;

    // The gun of item `index`; nothing past the table or for a step without gun data.
    [[nodiscard]] std::optional<GunType> GunAt(std::size_t index) const;
    [[nodiscard]] std::size_t StepCount() const;

private:
    // Through the slider when it takes the gun; a preview otherwise (or without a slider).
    void SelectOrPreview(GunType gun);
};

} // namespace game
