/*
 * Copies the pose of one set of body parts onto another and swaps which of the two is active.
 * SwitchToPieces calls CopyPose, which places single parts through CopyPart and whole arms and
 * legs through CopyLimb.
 */
#include "game/bosses/RobotLimbs.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_RECORD(Limb) { type.Field("limbs", &Limb::limbs); }

ENGINE_COMPONENT(RobotLimbs)
{
    type.Field("head", &RobotLimbs::head)
        .Field("hips", &RobotLimbs::hips)
        .Field("rightArm", &RobotLimbs::rightArm)
        .Field("leftArm", &RobotLimbs::leftArm)
        .Field("rightLeg", &RobotLimbs::rightLeg)
        .Field("leftLeg", &RobotLimbs::leftLeg);
}

namespace {

void CopyPart(const engine::Ref<engine::GameObject>& from, const engine::Ref<engine::GameObject>& to)
{
    const engine::GameObject* source = from.Get();
    engine::GameObject* target = to.Get();
    // World values are used, so the two sets may hang under different parents.
    if (source != nullptr && target != nullptr)
        target->transform().SetPositionAndRotation(source->transform().position(), source->transform().rotation());
}

void CopyLimb(const Limb& from, const Limb& to)
{
    // Segments are paired by index, and extras on the longer side are left alone: three against
    // two copies two.
    const std::size_t segments = std::min(from.limbs.size(), to.limbs.size());
    for (std::size_t i = 0; i < segments; ++i)
        CopyPart(from.limbs[i], to.limbs[i]);
}

} // namespace

void RobotLimbsSwitcher::SwitchToPieces(RobotLimbs& origin, RobotLimbs& destination)
{
    // The pose goes first, so the destination is already in place when it becomes active.
    CopyPose(origin, destination);
    origin.gameObject().SetActive(false);
    destination.gameObject().SetActive(true);
}

void RobotLimbsSwitcher::CopyPose(const RobotLimbs& origin, RobotLimbs& destination)
{
    CopyPart(origin.head, destination.head);
    CopyPart(origin.hips, destination.hips);
    CopyLimb(origin.leftArm, destination.leftArm);
    CopyLimb(origin.rightArm, destination.rightArm);
    CopyLimb(origin.leftLeg, destination.leftLeg);
    CopyLimb(origin.rightLeg, destination.rightLeg);
}

} // namespace game
