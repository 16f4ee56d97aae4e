#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialHint.h"

namespace engine {
class RectTransform;
}

namespace game {

class ControlPoint;

// The hold hint: at the first point of its level with two or more enemies a hand loops over
// them until the player holds a finger on the screen for a second without a break.
class TutorialHand_HoldLoopOnEnemies : public TutorialHint {
public:
    static constexpr const char* kPassedEvent = "HoldTutorialPassed_WithHold";
    static constexpr float kHoldSeconds = 1.0f;

    // Data: the hand that loops, and the size and period of its loop.
    engine::Ref<engine::RectTransform> hand;
    float loopRadius = 160.0f;
    float loopPeriod = 1.5f;

    float holdTimer = 0.0f;
    int holdAttacksCount = 0;

    void TryShowTutor(ControlPoint& point);

protected:
    void Awake() override;
    void Update() override;

private:

    engine::Event<ControlPoint&>::HandlerId pointStarted_ = 0;
    float loopTime_ = 0.0f;
};

} // namespace game
