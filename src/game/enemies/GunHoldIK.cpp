/*
 * Eases one shared weight towards 1 on each IK pass and applies it to the position and rotation
 * goals of both hands.
 */
#include "game/enemies/GunHoldIK.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game {

ENGINE_COMPONENT(GunHoldIK)
{
    type.Field("animator", &GunHoldIK::animator)
        .Field("rHandIKTarget", &GunHoldIK::rHandIKTarget)
        .Field("lHandIKTarget", &GunHoldIK::lHandIKTarget)
        .Field("canHold", &GunHoldIK::canHold);
}

namespace {

constexpr float kEaseRate = 2.0f;

// A hand without a target is left to the animation.
void Hold(engine::Animator& controller, engine::AvatarIKGoal goal, const engine::Transform* target, float weight)
{
    // Zero is written even without a target, so a weight from an earlier pass does not linger.
    const float applied = target != nullptr ? weight : 0.0f;
    controller.SetIKPositionWeight(goal, applied);
    controller.SetIKRotationWeight(goal, applied);
    if (target == nullptr)
        return;
    controller.SetIKPosition(goal, target->position());
    controller.SetIKRotation(goal, target->rotation());
}

} // namespace

void GunHoldIK::OnAnimatorIK(int /*layerIndex*/)
{
    engine::Animator* controller = animator.Get();
    if (controller == nullptr || !canHold) {
        // Starting from zero makes the next hold ease in again.
        weight = 0.0f;
        return;
    }
    // Closes a share of the remaining gap: with passes of 0.1 s the weight goes 0, 0.2, 0.36. The
    // clamp keeps a pass longer than 0.5 s from overshooting 1.
    weight += (1.0f - weight) * std::clamp(kEaseRate * controller->poseDeltaTime(), 0.0f, 1.0f);
    Hold(*controller, engine::AvatarIKGoal::RightHand, rHandIKTarget.Get(), weight);
    Hold(*controller, engine::AvatarIKGoal::LeftHand, lHandIKTarget.Get(), weight);
}

} // namespace game
