/*
 * Hands a model's bones back and forth between the Animator and physics, and removes the body
 * after death. GoLimp detaches the model and frees the bodies; GetUp realigns model and root with
 * the lying body, captures its pose and starts the stand-up animation. LateUpdate then blends from
 * that pose, and StandWait raises OnStandUp once the animation has been left. DelayedDestroy
 * starts the Removal sequence, during which CustomUpdate first puts the resting limbs to sleep and
 * later sinks the model.
 */
#include "game/enemies/Ragdoll.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "game/frame/AnimatorHashes.h"
#include "game/frame/GameConstants.h"

namespace game {

ENGINE_COMPONENT(Ragdoll)
{
    type.Field("animatorParent", &Ragdoll::animatorParent)
        .Field("animator", &Ragdoll::animator)
        .Field("hips", &Ragdoll::hips)
        .Field("spine", &Ragdoll::spine)
        .Field("ragdollBodies", &Ragdoll::ragdollBodies)
        .Field("ragdollColliders", &Ragdoll::ragdollColliders)
        .Field("ragdollJoints", &Ragdoll::ragdollJoints)
        .Field("blendTime", &Ragdoll::blendTime)
        .Field("_delayDisableCollisionOnDestroy", &Ragdoll::_delayDisableCollisionOnDestroy);
}

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kFloorProbeAbove = 1.0f; // the floor is looked for from one unit above the hips
constexpr float kFloorProbeLength = 2.0f;
constexpr float kBlendSpeed = 5.0f; // the blend factor falls from 1 to 0 in 0.2 s
constexpr float kBlendDone = 1e-6f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// allows about 0.16 degrees.
constexpr float kSameRotation = 0.999999f;
// Compared with a squared distance: 1e-10 stands for 0.00001 units.
constexpr float kSamePosition = 1e-10f;
constexpr float kNoDirection = 1e-5f;
constexpr float kSinkSeconds = 2.0f;
constexpr float kSinkGravity = 9.81f;
// Bullet's own sleep thresholds: a heap of jointed limbs on the floor jitters well above the
// engine's defaults and would never sleep.
constexpr float kBodySleepLinear = 0.8f;
constexpr float kBodySleepAngular = 1.0f;
// A dead body sleeps once every awake body has been slower than the thresholds for this long;
// from this long after its death one slow frame is enough.
constexpr float kSettleSeconds = 0.25f;
constexpr float kLimpAtMost = 1.5f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

} // namespace

// ---- set-up --------------------------------------------------------------------------------

void Ragdoll::Awake()
{
    if (engine::GameObject* root = animatorParent.Get())
        animatorParentCollider = root->GetComponent<engine::Collider>();
    if (ragdollBodies.size() != ragdollColliders.size())
        engine::Log::Error("Ragdoll on '{}' has {} bodies but {} colliders; only the first {} go together", gameObject().name(),
                           ragdollBodies.size(), ragdollColliders.size(), PairedCount());
    boneTransforms.assign(ragdollBodies.size(), RagdollBoneTransform{});
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollBodies)
        if (engine::Rigidbody* body = ref.Get())
            body->SetSleepThresholds(kBodySleepLinear, kBodySleepAngular);
    connectedAnchor.clear();
    anchor.clear();
    // A missing joint still gets an entry, because CustomUpdate pairs joint and anchors by index.
    for (const engine::Ref<engine::CharacterJoint>& ref : ragdollJoints) {
        const engine::CharacterJoint* joint = ref.Get();
        connectedAnchor.push_back(joint != nullptr ? joint->connectedAnchor : glm::vec3(0.0f));
        anchor.push_back(joint != nullptr ? joint->anchor : glm::vec3(0.0f));
    }
}

int Ragdoll::PairedCount() const { return static_cast<int>(std::min(ragdollBodies.size(), ragdollColliders.size())); }

void Ragdoll::CustomUpdate()
{
    // Leaving and rejoining the root must never move where the joints hold the bones.
    for (std::size_t j = 0; j < ragdollJoints.size(); ++j) {
        if (engine::CharacterJoint* joint = ragdollJoints[j].Get()) {
            joint->connectedAnchor = connectedAnchor[j];
            joint->anchor = anchor[j];
        }
    }
    // Sinking is asked first because `removal_` stays set during the sink as well; Removal clears
    // it just before it destroys the model.
    if (sinking_)
        Sink();
    else if (removal_)
        SleepOnceSettled();
}

engine::Rigidbody* Ragdoll::Spine() const { return spine.Get(); }

engine::Collider* Ragdoll::AnimatorParentCollider() const { return animatorParentCollider.Get(); }

engine::Transform* Ragdoll::HumanBone(engine::HumanBodyBones bone) const
{
    const engine::Animator* controller = animator.Get();
    return controller != nullptr ? controller->GetBoneTransform(bone) : nullptr;
}

// ---- limp and back -------------------------------------------------------------------------

void Ragdoll::SetRagdollEnabled(bool value)
{
    if (value)
        GoLimp();
    else
        GetUp();
}

void Ragdoll::GoLimp()
{
    if (engine::Collider* rootCollider = animatorParentCollider.Get())
        rootCollider->SetEnabled(false);
    // The controller goes off before the bodies are freed, or it would keep writing its pose over
    // the bones that physics moves.
    if (engine::Animator* controller = animator.Get())
        controller->SetEnabled(false);
    // A body knocked down while it gets up lies again: the blend and the wait for the end of the
    // stand-up belong to the stand-up that was interrupted.
    StopStandingUp();
    isRagdollActive_ = true;
    // `true` keeps the world pose, so the body does not jump when it leaves the root.
    transform().SetParent(nullptr, true);
    // Listeners run before the loop below: the model is already detached and IsRagdollActive is
    // true, but this call has not yet freed the bodies or switched on their colliders.
    OnRagdoll.Raise();
    for (int j = 0; j < static_cast<int>(ragdollBodies.size()); ++j) {
        if (engine::Rigidbody* body = ragdollBodies[static_cast<std::size_t>(j)].Get())
            body->SetKinematic(false);
        if (j < static_cast<int>(ragdollColliders.size()))
            if (engine::Collider* collider = ragdollColliders[static_cast<std::size_t>(j)].Get())
                collider->SetEnabled(true);
    }
}

// The order matters. CorrectRoot copies the place and facing that CorrectModel has found, and the
// pose is captured after both because CorrectModel changes the hips' local pose; taken earlier,
// the blend would start from hips that no longer fit. `isRagdollActive_` stays true here until
// StandWait ends.
void Ragdoll::GetUp()
{
    if (engine::Collider* rootCollider = animatorParentCollider.Get())
        rootCollider->SetEnabled(true);
    if (engine::Animator* controller = animator.Get())
        controller->SetEnabled(true);
    CorrectModel();
    CorrectRoot();
    CaptureLyingPose();
    PlayStandUp();
    for (int j = 0; j < static_cast<int>(ragdollBodies.size()); ++j) {
        if (engine::Rigidbody* body = ragdollBodies[static_cast<std::size_t>(j)].Get())
            body->SetKinematic(true);
        if (j < static_cast<int>(ragdollColliders.size()))
            if (engine::Collider* collider = ragdollColliders[static_cast<std::size_t>(j)].Get())
                collider->SetEnabled(false);
    }
}

// Brings the model's origin to the floor below the hips without moving the visible body: the hips
// get the opposite of each move the model gets. With the model at (0, 0, 0), the hips at (3, 1.2,
// 4) and the floor at height 1, the hips go to (0, 0.2, 0), then the model's move by (3, 1, 4)
// carries them back to where they lay.
void Ragdoll::CorrectModel()
{
    engine::Transform* hipsBone = hips.Get();
    if (hipsBone == nullptr)
        return;
    engine::Transform& model = transform();
    const glm::vec3 h = hipsBone->position();
    const glm::vec3 a = model.position();

    // Without a floor below the hips the model keeps its height.
    float floorOffset = 0.0f;
    engine::RaycastHit hit;
    // The ray starts above the hips so that hips pressed into the floor still find it. With hips
    // at height 0.3 it runs from 1.3 down to -0.7.
    if (engine::Physics::Raycast(h + kUp * kFloorProbeAbove, -kUp, kFloorProbeLength, hit, GameConstants::LayerGroundMask))
        floorOffset = hit.point.y - a.y;
    hipsBone->Translate({a.x - h.x, -floorOffset, a.z - h.z});
    model.Translate({h.x - a.x, floorOffset, h.z - a.z});

    // Without a direction the model keeps its facing.
    const glm::vec3 to = GetRagdollDirection();
    if (glm::length(to) <= 0.0f)
        return;
    // The old facing is read before the model turns, since the hips need it to be turned back by
    // the same angle. The hips stand straight above the model's origin by now, so the turn does
    // not swing them aside.
    const glm::vec3 from = model.forward();
    model.SetRotation(engine::FromToRotation(from, to) * model.rotation());
    hipsBone->SetRotation(engine::FromToRotation(to, from) * hipsBone->rotation());
}

void Ragdoll::CorrectRoot()
{
    engine::GameObject* root = animatorParent.Get();
    if (root == nullptr)
        return; // the enemy is gone: the body gets up on its own
    engine::Transform& model = transform();
    // The root is moved while the model is still detached, so it does not drag the body along.
    // Once the model hangs under it again, the zeroed local pose removes any offset left between
    // the two.
    root->transform().SetPosition(model.position());
    root->transform().SetForward(model.forward());
    model.SetParent(&root->transform(), true);
    model.SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Ragdoll::CaptureLyingPose()
{
    boneTransforms.assign(ragdollBodies.size(), RagdollBoneTransform{});
    for (std::size_t j = 0; j < ragdollBodies.size(); ++j) {
        const engine::Rigidbody* body = ragdollBodies[j].Get();
        if (body == nullptr)
            continue;
        const engine::Transform& bone = body->transform();
        RagdollBoneTransform& pose = boneTransforms[j];
        // Both copies start equal: `stored` stays the blend's starting point, while `prev` follows
        // what the blend writes.
        pose.storedRotation = pose.prevRotation = bone.localRotation();
        pose.storedPosition = pose.prevPosition = bone.localPosition();
    }
}

void Ragdoll::PlayStandUp()
{
    // Ends an earlier stand-up first, so that its wait cannot raise OnStandUp for this one.
    StopStandingUp();
    // The hash is kept because StandWait compares the Animator's current state with it.
    currentStandUpAnimationHash = CheckIfOnBack() ? AnimatorHashes::StandUpFromBack : AnimatorHashes::StandUpFromFace;
    if (engine::Animator* controller = animator.Get())
        controller->Play(currentStandUpAnimationHash, 0, 0.0f);
    isBlendingToAnimation = true;
    blendTimer = 0.0f;
}

void Ragdoll::StopStandingUp()
{
    isBlendingToAnimation = false;
    blendTimer = 0.0f;
    StopSequence(standWait_);
    standWait_ = {};
}

// ---- which way up --------------------------------------------------------------------------

bool Ragdoll::OnBackFrom(glm::vec3 left, glm::vec3 right) const
{
    // Works on the floor plane, relative to the hips: the left marker is turned onto the x axis,
    // and the side on which the right one then falls decides. With left at (0.1, 0, 0) and right
    // at (-0.1, 0, -0.02) no turn is needed, and the negative z means on the back; +0.02 would
    // mean on the face, as does exactly 0.
    const engine::Transform* hipsBone = hips.Get();
    const glm::vec3 h = hipsBone != nullptr ? hipsBone->position() : transform().position();
    const glm::vec3 l = Flat(left - h);
    const glm::vec3 r = Flat(right - h);
    const glm::quat turn = engine::FromToRotation(l, glm::vec3(1.0f, 0.0f, 0.0f));
    return (turn * r).z < 0.0f;
}

// With the hips at the origin and the head at z = -1, the flat direction from head to hips is +z:
// a body on its back faces +z, one on its face -z. Hips and head almost above each other give
// zero, since normalizing so short a vector would yield no usable direction.
glm::vec3 Ragdoll::DirectionFrom(glm::vec3 head) const
{
    const engine::Transform* hipsBone = hips.Get();
    const glm::vec3 h = hipsBone != nullptr ? hipsBone->position() : transform().position();
    const glm::vec3 d = Flat(h - head);
    if (glm::length(d) <= kNoDirection)
        return glm::vec3(0.0f);
    return glm::normalize(d) * (CheckIfOnBack() ? 1.0f : -1.0f);
}

bool Ragdoll::CheckIfOnBack() const
{
    const engine::Transform* left = HumanBone(engine::HumanBodyBones::LeftUpperLeg);
    const engine::Transform* right = HumanBone(engine::HumanBodyBones::RightUpperLeg);
    // Without both leg bones the body counts as lying on its back, so there is still a stand-up to
    // play.
    if (left == nullptr || right == nullptr)
        return true;
    return OnBackFrom(left->position(), right->position());
}

glm::vec3 Ragdoll::GetRagdollDirection() const
{
    const engine::Transform* head = HumanBone(engine::HumanBodyBones::Head);
    // Zero for a missing head makes CorrectModel keep the present facing.
    return head != nullptr ? DirectionFrom(head->position()) : glm::vec3(0.0f);
}

// ---- the blend and the stand-wait ------------------------------------------------------------

void Ragdoll::LateUpdate()
{
    if (!isBlendingToAnimation) {
        blendTimer = 0.0f;
        return;
    }
    BlendToAnimation();
}

void Ragdoll::BlendToAnimation()
{
    blendTimer += kBlendSpeed * engine::Time::deltaTime();
    // With `blendTime` at 1, t is 0.5 after 0.1 s and 0 after 0.2 s; the clamp holds it there
    // however long the frame was.
    const float t = 1.0f - blendTime * std::clamp(blendTimer, 0.0f, 1.0f);
    // The animation has just written this frame's pose: t = 1 shows the lying pose, 0 the
    // animation alone.
    for (std::size_t j = 0; j < ragdollBodies.size() && j < boneTransforms.size(); ++j) {
        const engine::Rigidbody* body = ragdollBodies[j].Get();
        if (body == nullptr)
            continue;
        engine::Transform& bone = body->transform();
        RagdollBoneTransform& pose = boneTransforms[j];
        const glm::quat r = bone.localRotation();
        // A bone still at the rotation the blend wrote last has not been moved by the animation.
        // It is left alone, since blending it again would mix the blend's own result in as if it
        // were the animation's pose.
        if (engine::Dot(r, pose.prevRotation) <= kSameRotation) {
            pose.prevRotation = engine::Slerp(r, pose.storedRotation, t);
            bone.SetLocalRotation(pose.prevRotation);
        }
        const glm::vec3 p = bone.localPosition();
        const glm::vec3 offset = p - pose.prevPosition;
        if (glm::dot(offset, offset) >= kSamePosition) {
            pose.prevPosition = engine::Slerp(p, pose.storedPosition, t);
            bone.SetLocalPosition(pose.prevPosition);
        }
    }
    // The wait starts only after the blend has ended, so OnStandUp never comes while bones are
    // still being blended.
    if (t <= kBlendDone) {
        isBlendingToAnimation = false;
        standWait_ = StartSequence(StandWait());
    }
}

// Looks once a frame whether layer 0 has left the stand-up state. A missing Animator ends the wait
// at once, so the enemy does not stay down for good.
engine::Sequence Ragdoll::StandWait()
{
    while (true) {
        const engine::Animator* controller = animator.Get();
        if (controller == nullptr || controller->GetCurrentAnimatorStateInfo(0).shortNameHash != currentStandUpAnimationHash)
            break;
        co_await engine::Wait::EndOfFrame();
    }
    // The handle and the flag are settled before the event: a listener that knocks the body down
    // again then neither stops the sequence it is called from nor has its new limp state
    // overwritten.
    standWait_ = {};
    isRagdollActive_ = false;
    OnStandUp.Raise();
}

// ---- the other switches ----------------------------------------------------------------------

void Ragdoll::FullDisableRagdoll()
{
    // Animator, parent and `isRagdollActive_` are left as they are; only bodies and colliders
    // change.
    for (std::size_t j = 0; j < ragdollBodies.size(); ++j) {
        if (engine::Rigidbody* body = ragdollBodies[j].Get()) {
            body->SetKinematic(false);
            body->SetUseGravity(false);
        }
        if (j < ragdollColliders.size())
            if (engine::Collider* collider = ragdollColliders[j].Get())
                collider->SetEnabled(false);
    }
}

void Ragdoll::ResetVelocities()
{
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollBodies) {
        if (engine::Rigidbody* body = ref.Get()) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
}

void Ragdoll::SetVelocities(glm::vec3 velocity)
{
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollBodies)
        if (engine::Rigidbody* body = ref.Get())
            body->SetVelocity(velocity);
}

void Ragdoll::SetCollidersEnabled(bool enabled)
{
    for (const engine::Ref<engine::Collider>& ref : ragdollColliders)
        if (engine::Collider* collider = ref.Get())
            collider->SetEnabled(enabled);
}

// ---- removal ---------------------------------------------------------------------------------

void Ragdoll::DelayedDestroy()
{
    if (!gameObject().activeInHierarchy()) {
        DestroyImmediate();
        return;
    }
    // A repeated call starts the lying delay over instead of running two removals side by side.
    StopSequence(removal_);
    deadSeconds_ = 0.0f;
    slowSeconds_ = 0.0f;
    removal_ = StartSequence(Removal());
}

// With the default delay of 5 s, the sink starts 5 s after the call and the model is destroyed at
// 7 s.
engine::Sequence Ragdoll::Removal()
{
    co_await engine::Wait::Seconds(static_cast<float>(_delayDisableCollisionOnDestroy));
    StartSinking();
    co_await engine::Wait::Seconds(kSinkSeconds);
    removal_ = {};
    engine::Destroy(&gameObject());
}

// Bodies that are kinematic or asleep are passed over, and a single fast one among the rest sets
// the slow time back to zero. If all are slow from 0.5 s after death, they sleep at about 0.75 s;
// from 1.5 s on, the first slow frame is enough. If something wakes a body later, the same test
// puts it to sleep again.
void Ragdoll::SleepOnceSettled()
{
    const float dt = engine::Time::deltaTime();
    deadSeconds_ += dt;
    bool awake = false;
    bool slow = true;
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollBodies) {
        const engine::Rigidbody* body = ref.Get();
        if (body == nullptr || body->isKinematic() || body->IsSleeping())
            continue;
        awake = true;
        slow = slow && glm::length(body->velocity()) < kBodySleepLinear && glm::length(body->angularVelocity()) < kBodySleepAngular;
    }
    slowSeconds_ = awake && slow ? slowSeconds_ + dt : 0.0f;
    if (!awake || !slow || (slowSeconds_ < kSettleSeconds && deadSeconds_ < kLimpAtMost))
        return;
    // All at once: one body left awake would wake the others through their joints.
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollBodies)
        if (engine::Rigidbody* body = ref.Get())
            body->Sleep();
    slowSeconds_ = 0.0f;
}

void Ragdoll::StartSinking()
{
    SetCollidersEnabled(false);
    // Without colliders nothing touches the bodies any more: they go down with the model.
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollBodies)
        if (engine::Rigidbody* body = ref.Get())
            body->SetKinematic(true);
    sinking_ = true;
    // The start is stored because Sink works out each position from it rather than adding to the
    // last one.
    sinkFrom_ = transform().position();
    sinkSeconds_ = 0.0f;
}

void Ragdoll::Sink()
{
    sinkSeconds_ += engine::Time::deltaTime();
    // The distance of a free fall from rest: about 4.9 units after 1 s and 19.6 after 2 s. As it
    // depends on the total time alone, the frame rate does not change the path.
    transform().SetPosition(sinkFrom_ - kUp * (0.5f * kSinkGravity * sinkSeconds_ * sinkSeconds_));
}

void Ragdoll::DestroyImmediate()
{
    // Without this a pending Removal could still start the sink or ask for the destruction a
    // second time.
    StopSequence(removal_);
    removal_ = {};
    sinking_ = false;
    engine::Destroy(&gameObject());
}

} // namespace game
