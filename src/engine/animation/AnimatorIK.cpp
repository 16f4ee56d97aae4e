// The inverse-kinematics half of the Animator: the goals behaviours set inside OnAnimatorIK and
// the solvers that bend the bones towards them after the pose is written.
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// One arm or leg as a chain of three bones, from the joint nearest the body to the hand or foot.
struct Limb {
    HumanBodyBones root, middle, end;
};

Limb LimbOf(AvatarIKGoal goal)
{
    switch (goal) {
    case AvatarIKGoal::LeftHand: return {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand};
    case AvatarIKGoal::RightHand: return {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand};
    case AvatarIKGoal::LeftFoot: return {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot};
    case AvatarIKGoal::RightFoot: return {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot};
    }
    // Reached only by a value outside the enum; the empty braces then give bone 0, Hips, three
    // times.
    return {};
}

constexpr float kLength = 1e-5f;
// At full body weight the spine and chest together turn half way; the head does the rest.
constexpr float kBodyShare = 0.5f;

} // namespace

// All five weights are held to 0..1, which TurnBone relies on: a clamp above 1 would make its
// allowed angle negative.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    lookAt_.weight = Clamp01(weight);
    lookAt_.body = Clamp01(bodyWeight);
    lookAt_.head = Clamp01(headWeight);
    lookAt_.eyes = Clamp01(eyesWeight);
    lookAt_.clamp = Clamp01(clampWeight);
}

void Animator::SetLookAtPosition(Vector3 position) { lookAt_.position = position; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { goals_[static_cast<std::size_t>(goal)].positionWeight = Clamp01(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { goals_[static_cast<std::size_t>(goal)].rotationWeight = Clamp01(weight); }
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) { goals_[static_cast<std::size_t>(goal)].position = position; }
// Normalised here because SolveLimb slerps towards this rotation and writes the result to a bone.
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { goals_[static_cast<std::size_t>(goal)].rotation = glm::normalize(rotation); }
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return goals_[static_cast<std::size_t>(goal)].position; }
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const { return goals_[static_cast<std::size_t>(goal)].rotation; }

// Collects the goals for this pass. Weights are zeroed before the callbacks run, so a goal that no
// behaviour sets again has no effect, while its position and rotation keep their last values. The
// layers share one set of goals, so where two layers set the same one, the later layer wins.
void Animator::RunIKPass()
{
    lookAt_.weight = 0.0f;
    for (LimbGoal& goal : goals_)
        goal.positionWeight = goal.rotationWeight = 0.0f;
    for (int layer = 0; layer < layerCount(); ++layer)
        if (controller_ != nullptr && controller_->layers[static_cast<std::size_t>(layer)].ikPass)
            Lifecycle::SendAnimatorIK(gameObject(), layer);
}

// Puts back the rotations that bones had before the solvers turned them. A bone counts as
// untouched when its version still equals the one stored by WriteIKRotation. The list is emptied
// either way, so a skipped bone is not tried again.
void Animator::UndoLastIK()
{
    // Only bones nobody has written since: a bone moved by someone else keeps that pose.
    for (auto write = ikWrites_.rbegin(); write != ikWrites_.rend(); ++write)
        if (Transform* bone = write->bone.Get(); bone != nullptr && bone->version() == write->version)
            bone->SetLocalRotation(write->before);
    ikWrites_.clear();
}

// The solvers turn bones only through here, so that UndoLastIK can reverse them. The local
// rotation is saved before the write and the version is read after it; the other way round, our
// own write would look like someone else's.
void Animator::WriteIKRotation(Transform& bone, Quaternion worldRotation)
{
    const Quaternion before = bone.localRotation();
    bone.SetRotation(worldRotation);
    for (IKWrite& write : ikWrites_)
        if (write.bone.Get() == &bone) {
            write.version = bone.version(); // the rotation before the first write stays the one to restore
            return;
        }
    ikWrites_.push_back({Ref<Transform>(&bone), before, bone.version()});
}

// The look-at goes first because turning the spine or chest can carry the shoulders along. The
// limbs are then solved from where their bones have ended up.
void Animator::SolveIK()
{
    SolveLookAt();
    for (int goal = 0; goal < kAvatarIKGoalCount; ++goal)
        SolveLimb(static_cast<AvatarIKGoal>(goal));
}

// Logs once per bone, whatever the purpose, since this can be reached on every solve. Each bone
// has its own bit, for example Head, value 4, uses bit 16, so the enum must stay within 32 values.
void Animator::ReportMissingBone(HumanBodyBones bone, const char* purpose)
{
    const std::uint32_t bit = 1u << static_cast<unsigned>(bone);
    if ((reportedBones_ & bit) != 0)
        return;
    reportedBones_ |= bit;
    Log::Error("Animator on '{}': {} needs the {} bone, which its bone map does not name", name(), purpose, EnumName(bone));
}

// Turns the bone's forward axis part of the way to the target. The clamp first limits the angle,
// then the amount scales it: with the target 120 degrees off, a clamp of 0.5 and an amount of 0.5,
// min(120, 90) * 0.5 allows 45 degrees, a slerp fraction of 45 / 120 = 0.375. A clamp of 1 allows
// no turn.
void Animator::TurnBone(Transform& bone, Vector3 target, float amount, float clampWeight)
{
    const Vector3 toTarget = target - bone.position();
    if (Magnitude(toTarget) < kLength || amount <= 0.0f)
        return;
    const Vector3 forward = bone.forward();
    const float angle = Angle(forward, toTarget);
    // Already facing the target; this also keeps the division by angle below away from zero.
    if (angle < 1e-4f)
        return;
    const float allowed = std::min(angle, 180.0f * (1.0f - clampWeight)) * amount;
    const Quaternion turn = Slerp(Quaternion(1.0f, 0.0f, 0.0f, 0.0f), FromToRotation(forward, toTarget), allowed / angle);
    // The turn is in world space, so it multiplies from the left.
    WriteIKRotation(bone, turn * bone.rotation());
}

// Works from the spine up to the eyes, and TurnBone measures afresh for each bone, so the head and
// eyes only make up what the earlier turns left over.
void Animator::SolveLookAt()
{
    if (lookAt_.weight <= 0.0f)
        return;
    const Vector3 target = lookAt_.position;
    if (lookAt_.body > 0.0f) {
        std::array<Transform*, 2> body{};
        std::size_t found = 0;
        for (const HumanBodyBones part : {HumanBodyBones::Spine, HumanBodyBones::Chest})
            if (Transform* bone = GetBoneTransform(part))
                body[found++] = bone;
        // The body's share is split over the bones that exist: at full weights spine and chest get
        // 0.25 each, and a lone one gets 0.5.
        for (std::size_t i = 0; i < found; ++i)
            TurnBone(*body[i], target, lookAt_.weight * lookAt_.body * kBodyShare / static_cast<float>(found), lookAt_.clamp);
    }
    if (lookAt_.head > 0.0f) {
        if (Transform* head = GetBoneTransform(HumanBodyBones::Head))
            TurnBone(*head, target, lookAt_.weight * lookAt_.head, lookAt_.clamp);
        else
            ReportMissingBone(HumanBodyBones::Head, "the look-at");
    }
    // Missing eyes are skipped without a report, unlike a missing head.
    if (lookAt_.eyes > 0.0f)
        for (const HumanBodyBones eye : {HumanBodyBones::LeftEye, HumanBodyBones::RightEye})
            if (Transform* bone = GetBoneTransform(eye))
                TurnBone(*bone, target, lookAt_.weight * lookAt_.eyes, lookAt_.clamp);
}

// Two-bone solver: bends the elbow or knee to get the distance right, swings the limb to get the
// direction right, then turns the hand or foot.
void Animator::SolveLimb(AvatarIKGoal goal)
{
    const LimbGoal& wanted = goals_[static_cast<std::size_t>(goal)];
    if (wanted.positionWeight <= 0.0f && wanted.rotationWeight <= 0.0f)
        return;
    const Limb limb = LimbOf(goal);
    Transform* root = GetBoneTransform(limb.root);
    Transform* middle = GetBoneTransform(limb.middle);
    Transform* end = GetBoneTransform(limb.end);
    // All three bones are needed even for a rotation goal alone; the first one missing, counted
    // from the root, is reported.
    if (root == nullptr || middle == nullptr || end == nullptr) {
        ReportMissingBone(root == nullptr ? limb.root : (middle == nullptr ? limb.middle : limb.end), "a limb goal");
        return;
    }
    if (wanted.positionWeight > 0.0f) {
        // The weight moves the target, not the solved angles: at 0.5 the end aims halfway between
        // its posed position and the goal.
        const Vector3 target = Lerp(end->position(), wanted.position, wanted.positionWeight);
        const Vector3 a = root->position();
        const Vector3 b = middle->position();
        const Vector3 c = end->position();
        const float upper = Distance(a, b);
        const float lower = Distance(b, c);
        // Both lengths divide the cosine below. The reach is kept just inside what the limb can
        // span: with lengths 3 and 4, a target 10 away gives just under 7, an almost straight
        // limb.
        if (upper > kLength && lower > kLength) {
            // 1. Bend the middle joint until the end is as far from the root as the target.
            const float reach = Clamp(Distance(a, target), std::abs(upper - lower) + kLength, upper + lower - kLength);
            // Law of cosines for the inner angle at the middle joint: lengths 3 and 4 with a reach
            // of 5 give (9 + 16 - 25) / 24 = 0, so 90 degrees.
            const float wantedAngle = std::acos(Clamp((upper * upper + lower * lower - reach * reach) / (2.0f * upper * lower), -1.0f, 1.0f)) * kRad2Deg;
            const float angleNow = Angle(a - b, c - b);
            // Bending about the normal of the limb's own plane keeps the elbow or knee pointing
            // the way the pose has it. A straight limb has no such plane, so the model's up axis
            // supplies one, or its right axis when the limb runs along up.
            Vector3 axis = glm::cross(b - a, c - b);
            if (Magnitude(axis) < kLength)
                axis = glm::cross(b - a, transform().up());
            if (Magnitude(axis) < kLength)
                axis = glm::cross(b - a, transform().right());
            axis = Normalized(axis);
            // Which way opens the joint depends on the bend; take the turn that lands on the reach.
            const Quaternion open = AngleAxis(angleNow - wantedAngle, axis);
            const Quaternion close = AngleAxis(wantedAngle - angleNow, axis);
            const float openError = std::abs(Distance(a, b + open * (c - b)) - reach);
            const float closeError = std::abs(Distance(a, b + close * (c - b)) - reach);
            // Must be written before the swing, which reads the end's position again after the
            // bend. The root's position a still holds, as turning the middle does not move it.
            WriteIKRotation(*middle, (openError <= closeError ? open : close) * middle->rotation());
            // 2. Swing the whole limb about its root onto the target.
            WriteIKRotation(*root, FromToRotation(end->position() - a, target - a) * root->rotation());
        }
    }
    // Comes last because the two turns above also carry the end bone round; the blend starts from
    // the rotation they leave.
    if (wanted.rotationWeight > 0.0f)
        WriteIKRotation(*end, Slerp(end->rotation(), wanted.rotation, wanted.rotationWeight));
}

} // namespace engine
