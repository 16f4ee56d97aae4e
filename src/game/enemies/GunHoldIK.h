#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace game {

// Keeps the enemy's hands on its weapon: in every inverse-kinematics pass of the model's
// controller the hand goals are pulled onto the two targets, with a weight that eases in while
// holding is allowed and drops to nothing when it is not.
class GunHoldIK : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> rHandIKTarget;
    engine::Ref<engine::Transform> lHandIKTarget;
    bool canHold = false;

    void CanHold(bool value) { canHold = value; }
    [[nodiscard]] float Weight() const { return weight; }

protected:
    void OnAnimatorIK(int layerIndex) override;

private:
    float weight = 0.0f;
};

} // namespace game
