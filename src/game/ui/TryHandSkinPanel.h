#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

class Observer;
class RewardedPanel;

// On shown levels 5, 9, 13 ... the level opens with an offer to wear the next hand skin of the
// shop for this level, for a rewarded video. The skin is only put on the hands: nothing is
// stored, so the next scene wears the stored skin again.
class TryHandSkinPanel : public engine::Behaviour {
public:
    static constexpr int kOfferEveryLevels = 4;

    // Data
    engine::Ref<engine::GameObject> container;
    engine::Ref<RewardedPanel> rewardedPanel;
    engine::Ref<engine::Image> swordImage;

    [[nodiscard]] static bool OffersOnLevel(int shownLevel);

    void TryChangeSkin();
    void Close();

    // The skin the offer lends, taken when the offer shows.
    [[nodiscard]] HandsSkin OfferedSkin() const { return offeredSkin_; }
    [[nodiscard]] bool IsOpen() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence ShowPanelNextFrame();
    void ShowPanel();
    void OnTrialRewarded();

    engine::Ref<Observer> hub_;
    HandsSkin offeredSkin_ = HandsSkin::Standard;
    // One lent skin per offer, however many rewards the network reports.
    bool handedOver_ = false;
};

} // namespace game
