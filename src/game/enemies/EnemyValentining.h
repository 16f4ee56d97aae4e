#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace game {

class LookAtTarget;
class Ragdoll;
class SimpleGroundedEnemy;

// Charmed by the valentine shot, once: the enemy grows wings, leaves the fight, counts as
// defeated 2 s later and floats away flapping, until its behaviour removes it 5 s after the
// charm.
class EnemyValentining : public engine::Behaviour {
public:
    static constexpr float kWingsGrowSeconds = 0.5f;
    static constexpr float kDefeatedAfter = 2.0f;
    static constexpr float kRemovedAfter = 5.0f;

    // The model's child "Wings"; its first two children are the wings.
    engine::Ref<engine::GameObject> _wings;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::CharacterController> _characterController; // may be absent
    engine::Ref<SimpleGroundedEnemy> _enemyComponent;
    engine::Ref<Ragdoll> _ragdoll;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<LookAtTarget> _lookAtTarget;

    // A second charm does nothing.
    void Valentine();

    [[nodiscard]] bool alreadyValentined() const { return _alreadyValentined; }
    [[nodiscard]] bool IsFlapping() const { return flapping_; }

protected:
    void Update() override;

private:
    void GrowWings();
    void LeaveTheFight();
    void RaiseDefeat();
    void StartFloatingAway();
    void FlapWings();

    bool _alreadyValentined = false;
    bool flapping_ = false;
};

} // namespace game
