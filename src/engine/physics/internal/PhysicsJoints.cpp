// The joint half of the physics world: character joints as Bullet cone-twist constraints.

#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// The joint's frame in its own object: x along the twist axis, y along the swing axis made
// square to it. Empty when the two axes do not make a frame.
std::optional<glm::quat> JointBasis(const CharacterJoint& joint)
{
    // A near-zero axis cannot be normalised. The finite test is separate because a NaN length is
    // not less than the epsilon.
    if (glm::length(joint.axis) < kDirectionEpsilon || !std::isfinite(glm::length(joint.axis)))
        return std::nullopt;
    const glm::vec3 x = glm::normalize(joint.axis);
    // Removes the part of the swing axis that lies along the twist axis: with x = (1, 0, 0), a
    // swing axis of (1, 1, 0) becomes (0, 1, 0). Parallel axes leave almost nothing and are
    // refused below.
    const glm::vec3 swing = joint.swingAxis - x * glm::dot(x, joint.swingAxis);
    if (glm::length(swing) < 1e-4f || !std::isfinite(glm::length(swing)))
        return std::nullopt;
    const glm::vec3 y = glm::normalize(swing);
    // This order makes the frame right-handed, which quat_cast needs to yield a true rotation.
    const glm::vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

glm::vec4 LimitsOf(const CharacterJoint& joint)
{
    return {joint.lowTwistLimit, joint.highTwistLimit, joint.swing1Limit, joint.swing2Limit};
}

std::optional<std::string> LimitProblem(const CharacterJoint& joint)
{
    const glm::vec4 limits = LimitsOf(joint);
    // Checked first, because a NaN would pass both comparisons below.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(limits[i]))
            return "has a limit that is not a number";
    if (joint.lowTwistLimit > joint.highTwistLimit)
        return fmt::format("has a low twist limit {} above its high twist limit {}", joint.lowTwistLimit, joint.highTwistLimit);
    if (joint.swing1Limit < 0 || joint.swing2Limit < 0)
        return fmt::format("has a negative swing limit ({}, {})", joint.swing1Limit, joint.swing2Limit);
    return std::nullopt;
}

} // namespace

void PhysicsWorld::Complain(JointRecord& joint, const std::string& problem)
{
    // A failing joint is tried again on each ResolveJoints pass, so the message is held back until
    // TryConnect has succeeded once more.
    if (joint.complained)
        return;
    joint.complained = true;
    Log::Error("CharacterJoint on '{}' {}; it holds nothing", DescribeObject(joint.joint->gameObject()), problem);
}

void PhysicsWorld::ResolveJoints()
{
    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        const CharacterJoint& joint = *record.joint;
        if (!record.constraint) {
            TryConnect(record);
            continue;
        }
        // The joint was pointed at another body or at none. It is taken apart and connected
        // afresh, with the current poses as the new rest pose.
        if (joint.connectedBody.Get() != record.connected->rigidbody) {
            Disconnect(record);
            TryConnect(record);
            continue;
        }
        if (!record.constraintInWorld) {
            // A body that was suspended takes its constraints out with it; they wait here until
            // both bodies are back in the world.
            if (!record.own->inWorld || !record.connected->inWorld)
                continue;
            // The true turns off collisions between the two linked bodies.
            world_->addConstraint(record.constraint.get(), true);
            record.constraintInWorld = true;
        }
        if (record.framesDirty || joint.anchor != record.appliedAnchor || joint.connectedAnchor != record.appliedConnectedAnchor)
            UpdateJointFrames(record);
        if (LimitsOf(joint) != record.appliedLimits) {
            if (const auto problem = LimitProblem(joint)) {
                // Once disconnected, the joint goes through TryConnect on later passes, so it
                // comes back by itself when its limits are valid again.
                Disconnect(record);
                Complain(record, *problem);
                continue;
            }
            ApplyJointLimits(record);
        }
    }
}

void PhysicsWorld::TryConnect(JointRecord& record)
{
    const CharacterJoint& joint = *record.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (own == nullptr)
        return Complain(record, "has no Rigidbody on its object");
    Rigidbody* other = joint.connectedBody.Get();
    if (other == nullptr)
        return Complain(record, "has no connected body");
    if (other == own)
        return Complain(record, "is connected to its own body");
    if (const auto problem = LimitProblem(joint))
        return Complain(record, *problem);
    const std::optional<glm::quat> basis = JointBasis(joint);
    if (!basis)
        return Complain(record, "has a twist axis and a swing axis that make no frame");
    BodyRecord* ownBody = own->record_;
    BodyRecord* otherBody = other->record_;
    // A body that is switched off or not set up yet: the joint waits for it.
    if (ownBody == nullptr || otherBody == nullptr || !ownBody->inWorld || !otherBody->inWorld)
        return;

    record.own = ownBody;
    record.connected = otherBody;
    // The rest pose is the pose the bodies have now. The twist range is centred by turning the
    // connected frame about the twist axis, since the constraint's own range is symmetric.
    const float twistCentre = 0.5f * (joint.lowTwistLimit + joint.highTwistLimit) * kDeg2Rad;
    // The joint's basis as the connected body sees it at this moment: out of the own body into the
    // world, then into the connected body. Both frames therefore coincide in the rest pose.
    const glm::quat connected = glm::inverse(otherBody->pose.rotation) * ownBody->pose.rotation * *basis;
    record.restOwn = ToBt(*basis);
    // Limits of -20 and 70 degrees have their centre at 25, so the frame is turned by 25 and
    // ApplyJointLimits allows 45 to either side.
    record.restConnected = ToBt(connected * glm::angleAxis(twistCentre, glm::vec3(1, 0, 0)));

    // Bullet's first body is the connected one, so the twist is that of this body against it.
    record.constraint = std::make_unique<btConeTwistConstraint>(*otherBody->body, *ownBody->body, btTransform::getIdentity(), btTransform::getIdentity());
    // The identity frames given to the constructor are replaced here, before the constraint enters
    // the world.
    UpdateJointFrames(record);
    ApplyJointLimits(record);
    world_->addConstraint(record.constraint.get(), true);
    record.constraintInWorld = true;
    // Entered with both bodies, so that removing or rebuilding either one finds the joint.
    ownBody->joints.push_back(&record);
    otherBody->joints.push_back(&record);
    record.complained = false;
}

void PhysicsWorld::UpdateJointFrames(JointRecord& record)
{
    const CharacterJoint& joint = *record.joint;
    // Anchors are given in the object's unscaled space, so the scale is applied by hand.
    const btTransform ownFrame(record.restOwn, ToBt(joint.anchor * record.own->pose.scale));
    const btTransform connectedFrame(record.restConnected, ToBt(joint.connectedAnchor * record.connected->pose.scale));
    // The connected body's frame comes first, matching the constructor. The inverse of
    // objectToBody shifts each frame to Bullet's body origin: with a centre offset of (0, 1, 0),
    // an anchor at (0, 1.5, 0) ends up at (0, 0.5, 0).
    record.constraint->setFrames(record.connected->objectToBody.inverse() * connectedFrame, record.own->objectToBody.inverse() * ownFrame);
    record.appliedAnchor = joint.anchor;
    record.appliedConnectedAnchor = joint.connectedAnchor;
    record.framesDirty = false;
}

void PhysicsWorld::ApplyJointLimits(JointRecord& record)
{
    const CharacterJoint& joint = *record.joint;
    const float twistSpan = 0.5f * (joint.highTwistLimit - joint.lowTwistLimit) * kDeg2Rad;
    // The constraint's first swing span turns about its z axis, the second about its y axis.
    record.constraint->setLimit(joint.swing2Limit * kDeg2Rad, joint.swing1Limit * kDeg2Rad, twistSpan);
    record.appliedLimits = LimitsOf(joint);
}

void PhysicsWorld::SuspendJoint(JointRecord& record)
{
    if (!record.constraintInWorld)
        return;
    world_->removeConstraint(record.constraint.get());
    record.constraintInWorld = false;
}

void PhysicsWorld::Disconnect(JointRecord& record)
{
    if (!record.constraint)
        return;
    // The constraint has to leave the world before it is destroyed, and both lists are cleaned
    // while own and connected still point to the bodies.
    SuspendJoint(record);
    std::erase(record.own->joints, &record);
    std::erase(record.connected->joints, &record);
    record.constraint.reset();
    record.own = nullptr;
    record.connected = nullptr;
}

// Pulls the joint's own body back where the anchors have drifted too far apart. The connected body
// is not moved, and a joint later in the list sees the positions already corrected by earlier
// ones.
void PhysicsWorld::ProjectJoints()
{
    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        if (!record.constraintInWorld || !record.joint->enableProjection || record.own->kinematic() || !record.own->body->isActive())
            continue;
        btRigidBody& own = *record.own->body;
        btTransform ownWorld = own.getWorldTransform();
        // Frame B belongs to the own body and frame A to the connected one, as in the constructor
        // call.
        const btVector3 ownAnchor = ownWorld * record.constraint->getBFrame().getOrigin();
        const btVector3 connectedAnchor = record.connected->body->getWorldTransform() * record.constraint->getAFrame().getOrigin();
        const btVector3 gap = connectedAnchor - ownAnchor;
        const float distance = gap.length();
        const float allowed = std::max(0.0f, record.joint->projectionDistance);
        // Since allowed is at least zero, a distance of zero also stops here and never reaches the
        // division below.
        if (distance <= allowed)
            continue;
        // Moves the body just far enough to leave the allowed gap: with a distance of 0.5 and 0.1
        // allowed, it covers 0.8 of the gap, which is 0.4. Rotation and velocity stay as they are.
        ownWorld.setOrigin(ownWorld.getOrigin() + gap * ((distance - allowed) / distance));
        own.setWorldTransform(ownWorld);
        own.setInterpolationWorldTransform(ownWorld);
    }
}

} // namespace engine::detail
