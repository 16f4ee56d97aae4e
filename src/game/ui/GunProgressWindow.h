#pragma once

#include "engine/core/Ref.h"
#include "game/GameTypes.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class NextGunProgressBar;
class Observer;
class RewardedPanel;

// The window after the finish window: the bar counts the progress towards the next gun of the
// shop up to this win, and from the fifth shown level on one offer runs: a video for one more
// level of progress, a video for the gun at once when this win completes it, or (in the trial
// variant) the completed gun lent for free. Bonus levels show the polymorph gun as their prize.
//
// Its Hide is reached from the next button, the offers' callbacks, the interstitial and the
// delayed hides after a reward; the chain goes on from the first of them only.
class GunProgressWindow : public WindowBase {
public:
    static constexpr float kHideAfterRewardSeconds = 2.0f; // real seconds
    // Shown levels before this one get the bar and the next button only.
    static constexpr int kFirstLevelWithOffer = 5;
    // Up to this shown level a declined offer closes the window without an interstitial.
    static constexpr int kLastLevelWithoutInter = 3;

    // Data
    engine::Ref<engine::Button> nextButton;
    engine::Ref<RewardedPanel> boostRewardedPanel;
    engine::Ref<RewardedPanel> unlockRewardedPanel;
    engine::Ref<RewardedPanel> trialGunPanel;
    engine::Ref<NextGunProgressBar> nextGunProgress;
    engine::Ref<engine::GameObject> polymorphGunPanel;
    // The window the chain goes on to; without one, hiding asks for the next scene.
    engine::Ref<WindowBase> nextWindow;

    void Show() override;
    void Hide() override;

    void TryBoostGunProgress();
    void TryUnlockGun();
    void SetGunTrial();
    void ShowInterAndClose();

    // The gun the bar leads to, taken when the scene starts.
    [[nodiscard]] GunType ProgressedGunType() const { return progressedGunType_; }
    // The offer panel running now, or none (levels without an offer, a taken offer).
    [[nodiscard]] const RewardedPanel* OpenOffer() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPanel();
    void TryShowPolymorphGunPanel();
    void MakeOffer();
    // The full gun's offer: the trial in the trial variant, else the unlock.
    void OfferFullGun();
    void OnBoostRewarded();
    void OnUnlockRewarded();
    void ShowOffer(RewardedPanel* panel, void (GunProgressWindow::*onGet)());
    engine::Sequence AnimateBarNextFrame();
    engine::Sequence HideLater();

    engine::Ref<Observer> hub_;
    GunType progressedGunType_ = GunType::FireGun;
    // The level number shown while this scene was played; the win moves the stored one on.
    int shownLevel_ = 1;
    engine::SequenceHandle delayedHide_;
};

} // namespace game
