#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The two hands of the telekinesis-fire-lightning gun. A touch held past `attackDelay` brings the
// right hand into its action pose at `actionPlace`, and it goes back to `idlePlace` when the touch
// ends; a touch shorter than that is a tap, on which the left hand throws: its tap attack, out to
// the action place and back. Each hand moves by its holder, the animator's parent.
class TelekiFireLightningHands : public engine::Behaviour {
public:
    static constexpr float kFollowRate = 5.0f; // share of the way to the goal per second
    static constexpr float kThrowMoveSeconds = 0.3f;
    static constexpr float kThrowPauseSeconds = 0.5f;

    engine::Ref<engine::Animator> rightHand;
    engine::Ref<engine::Animator> leftHand;
    engine::Ref<engine::GameObject> idlePlace;
    engine::Ref<engine::GameObject> actionPlace;
    static constexpr float kDefaultAttackDelay = 0.1f;

    float attackDelay = kDefaultAttackDelay;

    [[nodiscard]] float attackDelayTimer() const { return attackDelayTimer_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void TryThrowWithLeftHand();
    [[nodiscard]] static engine::Transform* HolderOf(const engine::Ref<engine::Animator>& hand);

    float attackDelayTimer_ = 0.0f;
};

} // namespace game
