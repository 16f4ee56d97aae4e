/*
 * Offers the bonus level through a rewarded panel and keeps the banner in step with the hub's
 * events. Awake prepares the offer once and then subscribes; the panel's callback leads to the
 * level loader. The start of the game withdraws the panel, while the cross-promo events switch the
 * whole banner object.
 */
#include "game/ui/BonusLevelBanner.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/frame/Observer.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/GunProgress.h"
#include "game/remote/RemoteEventPolymorphConfig.h"
#include "game/ui/NextLevelIcon.h"
#include "game/ui/RewardedPanel.h"

namespace game {

ENGINE_COMPONENT(BonusLevelBanner)
{
    type.Field("rewardedPanel", &BonusLevelBanner::rewardedPanel)
        .Field("loadLevelButton", &BonusLevelBanner::loadLevelButton)
        .Field("newGunBlock", &BonusLevelBanner::newGunBlock);
}

void BonusLevelBanner::Awake()
{
    // Leaving here skips the subscriptions too, so with the event off no hub event shows the
    // banner again, and hub_ stays empty for OnDestroy.
    if (!RemoteEventPolymorphConfig::IsEventEnabled()) {
        HideBanner();
        return;
    }
    TryShowButton();
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Add(this, &BonusLevelBanner::HideOffer);
        hub->OnNeedEnableCrossPromo.Add(this, &BonusLevelBanner::ShowBanner);
        hub->OnNeedDisableCrossPromo.Add(this, &BonusLevelBanner::HideBanner);
    }
}

void BonusLevelBanner::OnDestroy()
{
    // Removal names the same object and method pairs as Awake; a handler added there needs its
    // counterpart here. The hub may already be gone, hence the test.
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Remove(this, &BonusLevelBanner::HideOffer);
        hub->OnNeedEnableCrossPromo.Remove(this, &BonusLevelBanner::ShowBanner);
        hub->OnNeedDisableCrossPromo.Remove(this, &BonusLevelBanner::HideBanner);
    }
}

void BonusLevelBanner::TryShowButton()
{
    RewardedPanel* panel = rewardedPanel.Get();
    if (panel == nullptr) {
        engine::Log::Error("BonusLevelBanner on '{}' has no rewardedPanel; the bonus level is not offered", gameObject().name());
        return;
    }
    if (!BonusLevelOnOffer()) {
        panel->HidePanel();
        return;
    }
    if (engine::Image* picture = loadLevelButton.Get())
        ShowNextLevelIcon(*picture);
    // The new-gun block appears only while the polymorph gun is still locked.
    if (engine::GameObject* block = newGunBlock.Get())
        block->SetActive(!GunProgress::IsGunUnlockedToUse(GunType::PolymorphGun));
    panel->ShowPanel();
    // The callback holds a reference instead of a bare `this`, so a count that ends after the
    // banner is destroyed loads nothing.
    panel->StartCount(
        [self = engine::Ref<BonusLevelBanner>(this)] {
            if (BonusLevelBanner* banner = self.Get())
                banner->TryLoadBonusLevel();
        },
        nullptr);
}

void BonusLevelBanner::TryLoadBonusLevel()
{
    if (BonusLevelLoader* loader = BonusLevelLoader::Instance())
        loader->LoadBonusLevel();
}

void BonusLevelBanner::HideOffer()
{
    if (RewardedPanel* panel = rewardedPanel.Get())
        panel->StopNHide();
}

// Reached while the object is inactive: the subscriptions last from Awake to OnDestroy, not from
// enable to disable, and that lets a hidden banner come back.
void BonusLevelBanner::ShowBanner() { gameObject().SetActive(true); }

void BonusLevelBanner::HideBanner() { gameObject().SetActive(false); }

} // namespace game
