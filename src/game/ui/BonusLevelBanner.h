#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

class Observer;
class RewardedPanel;

// The main screen's standing offer of the polymorph event: a button with the next bonus level's
// picture and its own countdown; its get button loads that level at once, without a video. It
// gives way whenever another panel asks for the cross-promotion slot to be cleared, and comes
// back when the slot is free again. Nothing at all while the event is off.
class BonusLevelBanner : public engine::Behaviour {
public:
    engine::Ref<RewardedPanel> rewardedPanel;
    // The picture on the offer's button.
    engine::Ref<engine::Image> loadLevelButton;
    // "A new gun to win": shown while the polymorph gun is not owned.
    engine::Ref<engine::GameObject> newGunBlock;

    // No offer on shown level 1, on a bonus level or without a bonus level to load.
    void TryShowButton();
    void TryLoadBonusLevel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HideOffer();
    void ShowBanner();
    void HideBanner();

    engine::Ref<Observer> hub_;
};

} // namespace game
