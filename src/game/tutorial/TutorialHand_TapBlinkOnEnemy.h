#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialHint.h"

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace game {

class ControlPoint;
class Enemy;

// The tap hint: at the first point of its level a hand points at the point's first enemy until
// that enemy is hit.
class TutorialHand_TapBlinkOnEnemy : public TutorialHint {
public:
    static constexpr const char* kPassedEvent = "TapTutorialPassed_WithTap";
    // The hand's beat: seconds per tap and how much it swells.
    static constexpr float kTapPeriod = 0.6f;
    static constexpr float kTapSwell = 0.15f;

    // Data
    float heightOffset = 1.0f;
    engine::Ref<engine::RectTransform> handCenter;
    engine::Ref<engine::Camera> camera;

    // The enemy pointed at; empty once it is hit or gone.
    engine::Ref<Enemy> followEnemy;
    int tapAttacksCount = 0;

    void ShowTutor(ControlPoint& point);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void EnemyHit();

    engine::Event<ControlPoint&>::HandlerId pointStarted_ = 0;
};

} // namespace game
