/*
 * Raises the look weight a little in each inverse-kinematics pass and hands it to the Animator
 * with the target's offset position. SetIKTarget and CanLookAt only store what the next pass
 * reads.
 */
#include "game/enemies/LookAtTarget.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game {

ENGINE_COMPONENT(LookAtTarget)
{
    type.Field("animator", &LookAtTarget::animator)
        .Field("lookOffset", &LookAtTarget::lookOffset)
        .Field("lookAtTarget", &LookAtTarget::lookAtTarget)
        .Field("canLookAt", &LookAtTarget::canLookAt);
}

namespace {
constexpr float kGazeRate = 2.0f;
} // namespace

void LookAtTarget::SetIKTarget(engine::Transform* target) { lookAtTarget = engine::Ref<engine::Transform>(target); }

void LookAtTarget::OnAnimatorIK(int /*layerIndex*/)
{
    engine::Animator* controller = animator.Get();
    engine::Transform* target = lookAtTarget.Get();
    // A target that is gone is looked at no more than a switched-off gaze.
    if (controller == nullptr || !canLookAt || target == nullptr) {
        weight = 0.0f;
        return;
    }
    // Closes a share of the gap to 1: at 0.02 s per pass, 0 becomes 0.04, then 0.0784. The clamp
    // keeps a long pass from overshooting 1.
    weight += (1.0f - weight) * std::clamp(kGazeRate * controller->poseDeltaTime(), 0.0f, 1.0f);
    controller->SetLookAtWeight(weight);
    controller->SetLookAtPosition(target->position() + lookOffset);
}

} // namespace game
