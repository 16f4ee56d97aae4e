// The body half of the physics world: rigid bodies, their shapes made of their colliders, their
// mass and motion settings, and their place in Bullet's world.

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// A kinematic body that moves further than this in one step is taken to have been put somewhere
// (a pool placing it) rather than to have travelled there: it gets no velocity from the jump, so
// it does not fling what it touches or drags.
constexpr float kTeleportDistance = 2.0f;

} // namespace

// Gives the part's place relative to the body's object, as a compound child needs it. With no
// rotation or centre offset, a body at (5, 0, 0) and a part at (5, 1, 0) give (0, 1, 0).
btTransform PhysicsWorld::ChildTransform(const BodyRecord& body, const ColliderRecord& part) const
{
    const WorldPose& pose = part.followsBodyStamp() ? body.pose : part.pose;
    const btTransform child = FrameOf(pose.position + pose.rotation * part.centerOffset, pose.rotation);
    return ToBt(body.pose).inverse() * child;
}

// Takes the body out of the world and points it at the placeholder, so that its part shapes and
// compound can be replaced or destroyed. It stays out until RebuildBody adds it again.
void PhysicsWorld::SuspendBody(BodyRecord& body)
{
    RemoveBody(body, false);
    body.body->setCollisionShape(placeholder_.get());
    body.usesCompound = false;
}

void PhysicsWorld::RebuildBody(BodyRecord& body)
{
    SuspendBody(body);
    body.dirty.Clear(Dirty::Shape);
    body.parts.clear();
    for (ColliderRecord* solid : body.solids)
        if (solid->valid && solid->shape)
            body.parts.push_back(solid);

    btCollisionShape* shape = placeholder_.get();
    body.objectToBody = btTransform::getIdentity();
    // A single part that shares the body's pose needs no compound. Its shape is centred on
    // Bullet's body origin, so objectToBody records the offset from the object's origin; with a
    // compound it stays the identity.
    if (body.parts.size() == 1 && body.parts.front()->followsBodyStamp()) {
        shape = body.parts.front()->shape.get();
        body.objectToBody.setOrigin(ToBt(body.parts.front()->centerOffset));
    } else if (!body.parts.empty()) {
        // The old compound is destroyed here, which is possible because SuspendBody has already
        // put the placeholder in its stead.
        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.parts.size()));
        for (ColliderRecord* part : body.parts)
            body.compound->addChildShape(ChildTransform(body, *part), part->shape.get());
        shape = body.compound.get();
        body.usesCompound = true;
    }
    body.body->setCollisionShape(shape);
    // The order matters: inertia is computed from the shape just set, and the body is placed
    // before it is added so that its first bounds are right.
    ApplyMassAndFlags(body);
    PlaceBody(body, true, false);
    AddBody(body);
    // Joint frames are measured from Bullet's body origin, which may have moved with objectToBody.
    // ResolveJoints recomputes them once the constraint is back in the world.
    for (JointRecord* joint : body.joints)
        joint->framesDirty = true;
}

float PhysicsWorld::MassOf(BodyRecord& body)
{
    const float mass = body.rigidbody->mass();
    // Zero, negative, infinite and NaN masses all fall through to 1. A zero must not reach Bullet
    // for a dynamic body, since it would make the body immovable.
    if (std::isfinite(mass) && mass > 0)
        return mass;
    if (!body.complainedMass)
        Log::Error("Rigidbody on '{}' has a mass of {}; it moves as if it weighed 1", DescribeObject(body.rigidbody->gameObject()), mass);
    body.complainedMass = true;
    return 1.0f;
}

void PhysicsWorld::ApplyMassAndFlags(BodyRecord& body)
{
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    // Taken before setMassProps, which itself turns the static flag on for a zero mass. Writing
    // these flags back afterwards keeps a kinematic body from also counting as static.
    const int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (settings.isKinematic()) {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = MassOf(body);
        // Stands in when the body has no parts and the placeholder says nothing about its form: a
        // mass of 5 gives 0.5 about each axis.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!body.parts.empty())
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.setCollisionFlags(flags);
        // Both states would otherwise outlast the change: the first is left from being kinematic,
        // the second from sleep. Plain activation does not lift the first, so the state is forced.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION || rigid.getActivationState() == ISLAND_SLEEPING)
            rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    rigid.updateInertiaTensor();
    rigid.setAngularFactor(settings.freezeRotation() ? 0.0f : 1.0f);
    // Stops Bullet from overwriting the body's gravity with the world's when it is added. Gravity
    // is set after the mass because Bullet stores it as a force, multiplied by the mass.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(settings.useGravity() ? kGravity : btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyMotionSettings(BodyRecord& body)
{
    btRigidBody& rigid = *body.body;
    // Compares Bullet's flag with the setting, so it must be read before ApplyMassAndFlags brings
    // the two into line.
    const bool kinematicChanged = rigid.isKinematicObject() != body.rigidbody->isKinematic();
    const bool wasInWorld = body.inWorld;
    if (kinematicChanged && wasInWorld)
        RemoveBody(body, false); // the pair rules change with it
    ApplyMassAndFlags(body);
    if (kinematicChanged) {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    }
    if (body.rigidbody->freezeRotation())
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    if (kinematicChanged && wasInWorld)
        AddBody(body);
    if (!rigid.isKinematicObject())
        rigid.activate(true);
}

void PhysicsWorld::SetVelocity(BodyRecord& body, glm::vec3 velocity)
{
    // A kinematic body gets its velocity from how it is moved, so a value set from outside is
    // ignored.
    if (body.kinematic())
        return;
    body.body->setLinearVelocity(ToBt(velocity));
    body.body->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyRecord& body, glm::vec3 angularVelocity)
{
    if (body.kinematic() || body.rigidbody->freezeRotation())
        return;
    body.body->setAngularVelocity(ToBt(angularVelocity));
    body.body->activate(true);
}

void PhysicsWorld::WakeUp(BodyRecord& body)
{
    if (!body.kinematic())
        body.body->activate(true);
}

void PhysicsWorld::Sleep(BodyRecord& body)
{
    if (body.kinematic() || !body.inWorld)
        return;
    btRigidBody& rigid = *body.body;
    // Cleared so that the body does not carry on with its old motion when something wakes it.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::AddBody(BodyRecord& body)
{
    if (body.inWorld)
        return;
    world_->addRigidBody(body.body.get(), 1, -1);
    body.inWorld = true;
}

void PhysicsWorld::RemoveBody(BodyRecord& body, bool forGood)
{
    if (forGood) {
        // Disconnecting takes each joint off this list; front first keeps the order Bullet's
        // constraint list is left in.
        while (!body.joints.empty()) {
            JointRecord* joint = body.joints.front();
            Disconnect(*joint);
            // Disconnect returns early for a joint without a constraint and leaves the list as it
            // was. Removing the entry here guarantees that the loop ends.
            if (!body.joints.empty() && body.joints.front() == joint)
                std::erase(body.joints, joint);
        }
    } else {
        // A temporary removal only takes the constraints out of the world. The joints stay
        // connected, and ResolveJoints puts them back once both bodies have returned.
        for (JointRecord* joint : body.joints)
            SuspendJoint(*joint);
    }
    if (!body.inWorld)
        return;
    if (forGood)
        WakeBodiesAround(*body.body);
    world_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::PlaceBody(BodyRecord& body, bool teleport, bool refreshBounds)
{
    btRigidBody& rigid = *body.body;
    const btTransform target = ToBt(body.pose) * body.objectToBody;
    // Bullet derives a kinematic body's velocity from the gap between its interpolation transform
    // and its world transform. A move of 1.5 leaves the old interpolation transform and so yields
    // a velocity; a move of 3 sets both alike and yields none.
    if (rigid.isKinematicObject() && !teleport) {
        if ((target.getOrigin() - rigid.getWorldTransform().getOrigin()).length() > kTeleportDistance)
            rigid.setInterpolationWorldTransform(target);
        rigid.setWorldTransform(target);
    } else {
        rigid.setWorldTransform(target);
        rigid.setInterpolationWorldTransform(target);
        if (!rigid.isKinematicObject())
            rigid.activate(true);
    }
    if (refreshBounds && body.inWorld)
        world_->updateSingleAabb(&rigid);
}

} // namespace engine::detail
