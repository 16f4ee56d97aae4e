#pragma once

#include "engine/core/Ref.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Transform;
}

namespace game {

class LevelProgressStats;
class Observer;
class RewardMultiplierPanel;

// The window after a won level: the defeated enemies and the reward count up and the
// multiplier offer runs. A multiplied reward flies to the counter as coins and counts up before
// the window hands over; a plain one hands over at once.
class LevelFinishWindow : public WindowBase {
public:
    // Coins fly for about this long; the window waits a little longer before it hands over.
    static constexpr float kCoinsSeconds = 1.0f;
    static constexpr float kHandOverDelay = 1.5f;

    engine::Ref<LevelProgressStats> levelProgressStats;
    engine::Ref<RewardMultiplierPanel> rewardMultiplierPanel;
    engine::Ref<engine::Transform> coinsMoveFrom;
    engine::Ref<engine::Transform> coinsMoveTo;
    int rewardForCurrentLevel = 0; // the base reward, taken when the window shows

    void Show() override;
    void Hide() override;

    void OnAcceptedMultiply();
    void OnDiscardedMultiply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence HandOverLater();
    // At most once per Show: the next window of the chain.
    void HandOver();

    engine::Ref<Observer> hub_;
};

} // namespace game
