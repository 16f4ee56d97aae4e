/*
 * Registers the joint's settings with the type registry and ties its place in the physics world to
 * enabling, disabling and destruction. The world owns the workings behind record_; this side asks
 * it to join or leave and reads the outcome.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT(CharacterJoint)
{
    type.Field("connectedBody", &CharacterJoint::connectedBody)
        .Field("anchor", &CharacterJoint::anchor)
        .Field("connectedAnchor", &CharacterJoint::connectedAnchor)
        .Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit)
        .Field("enableProjection", &CharacterJoint::enableProjection)
        .Field("projectionDistance", &CharacterJoint::projectionDistance);
}

bool CharacterJoint::isConnected() const
{
    if (record_ == nullptr)
        return false;
    detail::PhysicsWorld::Get().Sync();
    // Sync can change the record, so the pointer is tested again before the flag behind it is
    // read.
    return record_ != nullptr && record_->constraintInWorld;
}

CharacterJoint::~CharacterJoint()
{
    // Without a record there is nothing to take out of the world.
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().Leave(*this);
}

void CharacterJoint::EngineEnable() { detail::PhysicsWorld::Get().Join(*this); }

void CharacterJoint::EngineDisable() { detail::PhysicsWorld::Get().Leave(*this); }

} // namespace engine
