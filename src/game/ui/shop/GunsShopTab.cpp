/*
 * Sells guns for one rewarded video each. The base tab decides which items are in the shop and
 * calls back here for their look and their offer; a press on the offer starts the video, and its
 * reward unlocks the gun and refreshes the items.
 */
#include "game/ui/shop/GunsShopTab.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/ads/ADManager.h"
#include "game/progression/GunProgress.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"
#include "game/ui/shop/BuyButton.h"
#include "game/ui/shop/ShopItemButton.h"

namespace game {

ENGINE_COMPONENT(GunsShopTab) { type.Base<GunsTab>(); }

void GunsShopTab::Awake()
{
    if (RemoteUnlockingElementsConfig::CurrentVariant() != UnlockingElementsConfig::ElementsOnBonusLevels)
        return;
    // Indexes count from 0, so a start of 6 keeps items 0 to 5; with six items or fewer the loop
    // does nothing.
    for (std::size_t i = kItemsBeforeBonusGuns; i < itemButtons.size(); ++i)
        if (ShopItemButton* item = Item(i))
            item->gameObject().SetActive(false);
}

void GunsShopTab::ShowInShop(ShopItemButton& item, GunType /*gun*/) { item.SetItemAvailableForVideo(); }

void GunsShopTab::OfferInShop(GunType gun)
{
    BuyButton* buy = buyButton.Get();
    if (buy == nullptr)
        return;
    buy->ShowButtonWithVideoCost([this, gun] {
        ADManager* ads = ADManager::Instance();
        if (ads == nullptr)
            return;
        // The gun is captured by value, so the reward unlocks the gun that was offered even if
        // another item has been pressed since.
        ads->onRewardedAdRewarded.Add([this, gun] { UnlockForVideo(gun); }, this);
        ads->ShowRewardedAd(RewardedVideoPlacement::Shop_Element);
    });
}

// A second reward for the same show finds the gun owned and changes nothing.
void GunsShopTab::UnlockForVideo(GunType gun)
{
    if (GunProgress* progress = GunProgress::Instance(); progress != nullptr && !GunProgress::IsGunUnlockedToUse(gun))
        progress->UnlockGunToUse(gun);
    UpdateItemsStatuses();
}

} // namespace game
