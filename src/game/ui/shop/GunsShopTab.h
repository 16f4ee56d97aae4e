#pragma once

#include "game/ui/shop/GunsTab.h"

namespace game {

// The gun tab where a gun of the shop costs one rewarded video. Its items never carry the new
// mark. In the bonus-level variant of gun unlocking, the items from the seventh on are hidden.
class GunsShopTab : public GunsTab {
public:
    static constexpr std::size_t kItemsBeforeBonusGuns = 6;

protected:
    void Awake() override;
    void ShowInShop(ShopItemButton& item, GunType gun) override;
    void OfferInShop(GunType gun) override;

private:
    void UnlockForVideo(GunType gun);
};

} // namespace game
