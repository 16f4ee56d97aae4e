/*
 * Opens a level with an offer to lend the next hand skin for a rewarded video. Start decides by
 * level number and ShowPanelNextFrame opens the offer a frame later; the panel's callbacks then
 * lead to TryChangeSkin or Close. A reward raises OnChangeHandSkin with the skin chosen at
 * opening, and Close ends the offer on each path.
 */
#include "game/ui/TryHandSkinPanel.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Image.h"
#include "game/ads/ADManager.h"
#include "game/frame/Observer.h"
#include "game/frame/Visibility.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/progression/PlayerProgress.h"
#include "game/ui/RewardedPanel.h"

namespace game {

ENGINE_COMPONENT(TryHandSkinPanel)
{
    type.Field("container", &TryHandSkinPanel::container)
        .Field("rewardedPanel", &TryHandSkinPanel::rewardedPanel)
        .Field("swordImage", &TryHandSkinPanel::swordImage);
}

// Level 1 also leaves remainder 1 and has to be excluded by name. Levels 5 and 9 pass, while 6
// leaves 2 and does not.
bool TryHandSkinPanel::OffersOnLevel(int shownLevel) { return shownLevel != 1 && shownLevel % kOfferEveryLevels == 1; }

void TryHandSkinPanel::Awake()
{
    hub_ = Observer::Instance();
    // A level that starts by itself (after the city) takes the offer down with it.
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Add(this, &TryHandSkinPanel::Close);
    engine::BackKey::Add(container, {RewardedPanel::NoThanksOf(rewardedPanel)});
}

void TryHandSkinPanel::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnStartGame.Remove(this, &TryHandSkinPanel::Close);
}

void TryHandSkinPanel::Start()
{
    SetShown(container, false);
    if (OffersOnLevel(PlayerProgress::CurrentUILevel()))
        StartSequence(ShowPanelNextFrame());
}

engine::Sequence TryHandSkinPanel::ShowPanelNextFrame()
{
    // The skin tables are read by the progression's own start.
    co_await engine::Wait::NextFrame();
    ShowPanel();
}

void TryHandSkinPanel::ShowPanel()
{
    // Fixed once per offer, so the skin handed over after the video is the one in the picture.
    offeredSkin_ = HandsSkinProgress::NextHandsSkinToUnlockToShop();
    handedOver_ = false;
    if (engine::Image* picture = swordImage.Get())
        picture->SetSprite(HandsSkinProgress::HandsSkinImage(offeredSkin_));
    SetShown(container, true);
    if (RewardedPanel* panel = rewardedPanel.Get()) {
        panel->ShowPanel();
        panel->StartCount([this] { TryChangeSkin(); }, [this] { Close(); });
    }
}

bool TryHandSkinPanel::IsOpen() const
{
    const engine::GameObject* shown = container.Get();
    return shown != nullptr && shown->activeInHierarchy();
}

void TryHandSkinPanel::TryChangeSkin()
{
    ADManager* ads = ADManager::Instance();
    // Without an ad manager the offer closes and lends nothing. Otherwise the container is left
    // shown here, and the ad result closes it.
    if (ads == nullptr) {
        Close();
        return;
    }
    ads->onRewardedAdFailedOrDiscarded.Add(this, &TryHandSkinPanel::Close);
    ads->onRewardedAdRewarded.Add(this, &TryHandSkinPanel::OnTrialRewarded);
    ads->ShowRewardedAd(RewardedVideoPlacement::Shop_Element);
}

void TryHandSkinPanel::OnTrialRewarded()
{
    if (!handedOver_) {
        // Set before the event is raised, so another reward report arriving meanwhile finds the
        // skin already handed over.
        handedOver_ = true;
        if (Observer* hub = hub_.Get())
            hub->OnChangeHandSkin.Raise(offeredSkin_);
    }
    Close();
}

void TryHandSkinPanel::Close()
{
    // After a decline the panel has already stopped and hidden itself; stopping it here matters
    // when the level starts while the offer is still counting.
    if (RewardedPanel* panel = rewardedPanel.Get())
        panel->StopNHide();
    SetShown(container, false);
}

} // namespace game
