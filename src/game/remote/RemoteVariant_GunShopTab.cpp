/*
 * Chooses between two tab lists by the remote variant when the component awakes and hands the
 * result to the shop once, so a variant that changes afterwards does not reach the tabs from here.
 */
#include "game/remote/RemoteVariant_GunShopTab.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"

namespace game {

ENGINE_COMPONENT(RemoteVariant_GunShopTab)
{
    type.Field("shop", &RemoteVariant_GunShopTab::shop)
        .Field("standardKit", &RemoteVariant_GunShopTab::standardKit)
        .Field("withSoftGunShop", &RemoteVariant_GunShopTab::withSoftGunShop);
}

void RemoteVariant_GunShopTab::Awake()
{
    IShopTabs* target = shop.Get();
    if (target == nullptr) {
        engine::Log::Error("RemoteVariant_GunShopTab '{}' has no shop; the tabs stay as they are", gameObject().name());
        return;
    }
    // Every variant other than ElementsForSoftCurrency falls to the standard kit.
    const bool soft = RemoteUnlockingElementsConfig::CurrentVariant() == UnlockingElementsConfig::ElementsForSoftCurrency;
    target->SetTabs(soft ? withSoftGunShop : standardKit);
}

} // namespace game
