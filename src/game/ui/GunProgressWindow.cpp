/*
 * Shows the progress towards the next gun after a win and runs the offers that go with it. Start
 * picks the gun and sets up the bar; Show then chooses between the bonus level's prize, closing at
 * once when there is no gun left to show, and the bar with or without an offer. An offer panel
 * answers through one of two callbacks, and ad events lead on to a reward or straight to Hide.
 * These routes meet in Hide, which may be reached more than once but hands over to nextWindow or
 * the next scene a single time.
 */
#include "game/ui/GunProgressWindow.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "game/ads/ADManager.h"
#include "game/frame/Observer.h"
#include "game/frame/Visibility.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/GunProgress.h"
#include "game/progression/PlayerProgress.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"
#include "game/ui/RewardedPanel.h"
#include "game/ui/bars/NextGunProgressBar.h"

namespace game {

namespace {
// A scene without the progression (a test yard) has no gun progress to show; that is no error.
GunProgress* Progress() { return engine::FindObjectOfType<GunProgress>(); }
} // namespace

ENGINE_COMPONENT(GunProgressWindow)
{
    type.Base<WindowBase>()
        .Field("nextButton", &GunProgressWindow::nextButton)
        .Field("boostRewardedPanel", &GunProgressWindow::boostRewardedPanel)
        .Field("unlockRewardedPanel", &GunProgressWindow::unlockRewardedPanel)
        .Field("trialGunPanel", &GunProgressWindow::trialGunPanel)
        .Field("nextGunProgress", &GunProgressWindow::nextGunProgress)
        .Field("polymorphGunPanel", &GunProgressWindow::polymorphGunPanel)
        .Field("nextWindow", &GunProgressWindow::nextWindow);
}

void GunProgressWindow::Awake()
{
    WindowBase::Awake();
    hub_ = Observer::Instance();
    if (engine::Button* button = nextButton.Get())
        button->onClick().Add(this, &GunProgressWindow::Hide);
    engine::BackKey::Add(Container, {RewardedPanel::NoThanksOf(boostRewardedPanel), RewardedPanel::NoThanksOf(unlockRewardedPanel),
                                     RewardedPanel::NoThanksOf(trialGunPanel), nextButton});
}

void GunProgressWindow::Start()
{
    shownLevel_ = PlayerProgress::CurrentUILevel();
    if (Progress() == nullptr || GunProgress::IsAllGunsUnlockedToShop())
        return;
    progressedGunType_ = GunProgress::NextGunToUnlockToShop();
    // The bar takes its sizes from the laid-out container, so it is set up while shown.
    if (NextGunProgressBar* bar = nextGunProgress.Get()) {
        if (engine::GameObject* container = Container.Get()) {
            // The container's former state is put back, so this setup neither opens nor closes the
            // window for the player.
            const bool wasOpen = container->activeSelf();
            container->SetActive(true);
            bar->Initialize();
            container->SetActive(wasOpen);
        }
    }
}

void GunProgressWindow::OnDestroy()
{
    if (engine::Button* button = nextButton.Get())
        button->onClick().Remove(this, &GunProgressWindow::Hide);
}

void GunProgressWindow::Show()
{
    if (BonusLevelLoader::IsOnBonusLevel()) {
        TryShowPolymorphGunPanel();
        return;
    }
    if (Progress() == nullptr || GunProgress::IsAllGunsUnlockedToShop()) {
        // Going through Hide keeps the chain moving; a plain return would leave the player with no
        // window and no next scene.
        OpenContainer();
        Hide();
        return;
    }
    ShowPanel();
}

void GunProgressWindow::TryShowPolymorphGunPanel()
{
    OpenContainer();
    GunProgress* progress = Progress();
    // Checked before the unlock further down: the other way round, the prize panel would never
    // appear.
    if (progress == nullptr || GunProgress::IsGunUnlockedToUse(GunType::PolymorphGun)) {
        Hide();
        return;
    }
    SetShown(nextButton, true);
    SetShown(polymorphGunPanel, true);
    // The polymorph gun is the prize of the first won bonus level.
    progress->UnlockGunToUse(GunType::PolymorphGun);
}

void GunProgressWindow::ShowPanel()
{
    OpenContainer();
    SetShown(boostRewardedPanel, false);
    SetShown(unlockRewardedPanel, false);
    SetShown(trialGunPanel, false);
    StartSequence(AnimateBarNextFrame());
    // Shown level 4 still gets the plain next button, level 5 the first offer. With an offer the
    // button stays hidden, and the way on comes from the panel's callbacks.
    if (shownLevel_ < kFirstLevelWithOffer) {
        SetShown(nextButton, true);
        return;
    }
    SetShown(nextButton, false);
    MakeOffer();
}

// Waits a frame so that the bar moves only after the container has been opened.
engine::Sequence GunProgressWindow::AnimateBarNextFrame()
{
    co_await engine::Wait::NextFrame();
    if (NextGunProgressBar* bar = nextGunProgress.Get())
        bar->UpdateProgress();
}

void GunProgressWindow::MakeOffer()
{
    // Zero stands for a gun that is full with this win, so it gets the full gun's offer; any other
    // value means progress is still missing and can be boosted.
    if (GunProgress::VisualNextGunProgress() != 0)
        ShowOffer(boostRewardedPanel.Get(), &GunProgressWindow::TryBoostGunProgress);
    else
        OfferFullGun();
}

void GunProgressWindow::OfferFullGun()
{
    if (RemoteUnlockingElementsConfig::CurrentVariant() == UnlockingElementsConfig::TryElementPanel)
        ShowOffer(trialGunPanel.Get(), &GunProgressWindow::SetGunTrial);
    else
        ShowOffer(unlockRewardedPanel.Get(), &GunProgressWindow::TryUnlockGun);
}

void GunProgressWindow::ShowOffer(RewardedPanel* panel, void (GunProgressWindow::*onGet)())
{
    if (panel == nullptr) {
        // Without its panel the offer is skipped, and the player is not left without a way on.
        engine::Log::Error("GunProgressWindow on '{}' lacks an offer panel; only the next button shows", gameObject().name());
        SetShown(nextButton, true);
        return;
    }
    panel->ShowPanel();
    // The first callback is for the accepted offer, the second for the declined one. The member
    // pointer lets the three offers share this method and differ only in what acceptance does.
    panel->StartCount([this, onGet] { (this->*onGet)(); }, [this] { ShowInterAndClose(); });
}

const RewardedPanel* GunProgressWindow::OpenOffer() const
{
    // activeInHierarchy leaves out a panel that is itself switched on but sits under a closed
    // container.
    for (const RewardedPanel* panel : {boostRewardedPanel.Get(), unlockRewardedPanel.Get(), trialGunPanel.Get()})
        if (panel != nullptr && panel->gameObject().activeInHierarchy())
            return panel;
    return nullptr;
}

void GunProgressWindow::TryBoostGunProgress()
{
    ADManager* ads = ADManager::Instance();
    // No ad event would ever arrive without the manager, so the window closes rather than wait for
    // one.
    if (ads == nullptr) {
        Hide();
        return;
    }
    // Both outcomes are bound before the ad is asked for, so a result reported during the call
    // itself is not missed.
    ads->onRewardedAdFailedOrDiscarded.Add(this, &GunProgressWindow::Hide);
    ads->onRewardedAdRewarded.Add(this, &GunProgressWindow::OnBoostRewarded);
    ads->ShowRewardedAd(RewardedVideoPlacement::Element_Progression);
}

void GunProgressWindow::OnBoostRewarded()
{
    SetShown(boostRewardedPanel, false);
    GunProgress* progress = Progress();
    NextGunProgressBar* bar = nextGunProgress.Get();
    // The bar is set up before the progress moves on and updated after it, so the two calls stand
    // on either side of the boost.
    if (bar != nullptr)
        bar->Initialize();
    if (progress != nullptr)
        progress->UpdateNextGunProgress();
    if (bar != nullptr)
        bar->UpdateProgress();
    // A boost that leaves the gun one win short makes the full gun's offer at once.
    if (GunProgress::VisualNextGunProgress() != 0)
        delayedHide_ = StartSequence(HideLater());
    else
        OfferFullGun();
}

void GunProgressWindow::TryUnlockGun()
{
    ADManager* ads = ADManager::Instance();
    if (ads == nullptr) {
        Hide();
        return;
    }
    ads->onRewardedAdFailedOrDiscarded.Add(this, &GunProgressWindow::Hide);
    ads->onRewardedAdRewarded.Add(this, &GunProgressWindow::OnUnlockRewarded);
    ads->ShowRewardedAd(RewardedVideoPlacement::Unlock_Element);
}

void GunProgressWindow::OnUnlockRewarded()
{
    SetShown(unlockRewardedPanel, false);
    // Uses the gun remembered in Start, so progress made meanwhile cannot change which gun is
    // given.
    if (GunProgress* progress = Progress())
        progress->UnlockGunToUse(progressedGunType_);
    delayedHide_ = StartSequence(HideLater());
}

// The trial needs no ad, so the window closes at once, without the delay that follows a video
// reward.
void GunProgressWindow::SetGunTrial()
{
    if (GunProgress* progress = Progress())
        progress->SetGunTrial(progressedGunType_);
    Hide();
}

void GunProgressWindow::ShowInterAndClose()
{
    ADManager* ads = ADManager::Instance();
    // Shown level 3 closes directly; 4 is the first level at which an interstitial can come in
    // between.
    if (shownLevel_ <= kLastLevelWithoutInter || ads == nullptr) {
        Hide();
        return;
    }
    ads->onInterAdShowedOrFailed.Add(this, &GunProgressWindow::Hide);
    ads->ShowInterstitialAd();
}

engine::Sequence GunProgressWindow::HideLater()
{
    co_await engine::Wait::RealSeconds(kHideAfterRewardSeconds);
    Hide();
}

void GunProgressWindow::Hide()
{
    // The closing steps come before the hand-over check and are repeated on a later call. Stopping
    // the delayed hide keeps it from firing after the window was closed another way.
    CloseContainer();
    SetShown(polymorphGunPanel, false);
    SetShown(nextButton, false);
    StopSequence(delayedHide_);
    delayedHide_ = {};
    if (!TakeHandOver())
        return;
    // A window linked to itself is treated as having no next one: with no gun left Show ends in
    // Hide, and the two could call each other without end.
    if (WindowBase* next = nextWindow.Get(); next != nullptr && next != this) {
        next->Show();
        return;
    }
    if (Observer* hub = hub_.Get())
        hub->OnLoadNextScene.Raise();
}

} // namespace game
