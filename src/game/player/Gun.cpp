/*
 * Works out where the gun points and turns it there bit by bit. RotateGun takes its aim from one
 * of two modes, the ray under the finger or a point dragged in the gun's space. ray_ and hit_ are
 * shared by the aiming methods: InputRaycastHitPoint renews both, while SetUpRay sets just the
 * ray. TryCastRayToCacheHits casts whichever ray was set last, so the ray has to be set before it
 * is called.
 */
#include "game/player/Gun.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/player/InputManager.h"

namespace game {

ENGINE_COMPONENT(Gun)
{
    type.Field("gunType", &Gun::gunType)
        .Field("maxRayDistance", &Gun::maxRayDistance)
        .Field("hitsSphereRadius", &Gun::hitsSphereRadius)
        .Field("targetDistance", &Gun::targetDistance)
        .Field("rayPlace", &Gun::rayPlace)
        .Field("target", &Gun::target)
        .Field("followMouseRayHelper", &Gun::followMouseRayHelper)
        .Field("followMouse", &Gun::followMouse);
}

namespace {

constexpr float kTurnRate = 5.0f;
constexpr float kDragSpeed = 2.0f;

} // namespace

// Prefers the helper camera, then the main one; with neither, the ray runs straight ahead from the
// gun.
engine::Ray Gun::FingerRay() const
{
    if (const engine::Camera* helper = followMouseRayHelper.Get())
        return helper->ScreenPointToRay(engine::Input::touchPosition());
    if (const engine::Camera* main = engine::Camera::main())
        return main->ScreenPointToRay(engine::Input::touchPosition());
    return engine::Ray{transform().position(), transform().forward()};
}

std::optional<Gun::AimHit> Gun::CastRay() const
{
    engine::RaycastHit found;
    if (!engine::Physics::Raycast(ray_.origin, ray_.direction, maxRayDistance, found))
        return std::nullopt;
    return AimHit{found.point, found.normal, found.distance, engine::Ref<engine::Collider>(found.collider)};
}

// With no hit the aim is the far end of the ray, so callers get a point even when nothing is under
// the finger.
glm::vec3 Gun::AimedPoint() const { return hit_ ? hit_->point : ray_.GetPoint(maxRayDistance); }

glm::vec3 Gun::InputRaycastHitPoint()
{
    ray_ = FingerRay();
    hit_ = CastRay();
    return AimedPoint();
}

glm::vec3 Gun::FollowModeAim()
{
    const glm::vec3 aim = InputRaycastHitPoint();
    // Keeps the dragged point in step with the finger, so a switch to drag mode goes on from the
    // current aim, within the drag limits.
    targetPosition_ = transform().InverseTransformPoint(aim);
    if (engine::GameObject* aimTarget = target.Get())
        aimTarget->transform().SetPosition(aim);
    return aim;
}

glm::vec3 Gun::DragModeAim()
{
    const glm::vec2 delta = InputManager::InputDelta();
    // Deltas add up over the calls: a delta of 0.1 shifts the point by 0.1 * 2 = 0.2, until the
    // limit stops it.
    targetPosition_.x = std::clamp(targetPosition_.x + delta.x * kDragSpeed, -kDragLimitX, kDragLimitX);
    targetPosition_.y = std::clamp(targetPosition_.y + delta.y * kDragSpeed, -kDragLimitY, kDragLimitY);
    targetPosition_.z = targetDistance;
    engine::GameObject* aimTarget = target.Get();
    if (aimTarget == nullptr)
        return transform().TransformPoint(targetPosition_);
    aimTarget->transform().SetLocalPosition(targetPosition_);
    return aimTarget->transform().position();
}

void Gun::RotateGun()
{
    const glm::vec3 aim = followMouse ? FollowModeAim() : DragModeAim();
    const glm::vec3 towards = aim - transform().position();
    // A zero vector gives no direction to look along, so the rotation stays as it is.
    if (glm::length(towards) <= 0.0f)
        return;
    // At 60 frames a second this is 5 / 60, about 0.083 of the turn still left. A frame longer
    // than 0.2 seconds is clamped to 1 and lands on the aim instead of going past it.
    const float fraction = engine::Clamp01(engine::Time::deltaTime() * kTurnRate);
    transform().SetRotation(engine::Slerp(transform().rotation(), engine::LookRotation(towards), fraction));
}

void Gun::ChangeControls(bool followMouseNow) { followMouse = followMouseNow; }

void Gun::SetUpRay()
{
    const engine::Transform& muzzle = rayPlace ? rayPlace->transform() : transform();
    ray_ = engine::Ray{muzzle.position(), muzzle.forward()};
}

void Gun::TryCastRayToCacheHits()
{
    // Renewed before the overlap below, whose centre AimedPoint takes from hit_.
    hit_ = CastRay();
    hits_.clear();
    engine::Physics::OverlapSphere(AimedPoint(), hitsSphereRadius, overlapScratch_);
    for (engine::Collider* collider : overlapScratch_)
        hits_.emplace_back(collider);
}

void Gun::ResetToRest()
{
    // This is the identity rotation: the gun eases back to its parent's heading, whereas the
    // target jumps to its place straight ahead at once.
    engine::Tweens::LocalRotate(transform(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), kRestTurnSeconds);
    if (engine::GameObject* aimTarget = target.Get())
        aimTarget->transform().SetLocalPosition({0.0f, 0.0f, targetDistance});
}

} // namespace game
