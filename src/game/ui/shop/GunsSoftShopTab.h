#pragma once

#include "game/ui/shop/GunsTab.h"

namespace game {

// The gun tab where a gun of the shop is bought for Money. A gun of the shop carries the new
// mark until its item is pressed.
class GunsSoftShopTab : public GunsTab {
public:
    // A gun of the tab, past the first, that is in the shop, not owned and not looked at yet.
    [[nodiscard]] bool HasNewUncheckedItem() const override;

protected:
    void ShowInShop(ShopItemButton& item, GunType gun) override;
    void OfferInShop(GunType gun) override;

private:
    [[nodiscard]] static bool IsNew(GunType gun);
    void Buy(GunType gun);
};

} // namespace game
