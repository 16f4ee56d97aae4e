/*
 * Keeps a body's settings and passes changes on to the physics world. While record_ is set,
 * velocities are read from and written to the live Bullet body; without it they wait in the
 * pending fields. Settings are stored in the component either way, so they outlast the record.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

// A friend of Rigidbody, which lets it name the private fields for the registry.
struct RigidbodyFields {
    static void Describe(TypeBuilder<Rigidbody>& type)
    {
        type.Field("mass", &Rigidbody::mass_)
            .Field("isKinematic", &Rigidbody::isKinematic_)
            .Field("useGravity", &Rigidbody::useGravity_)
            .Field("freezeRotation", &Rigidbody::freezeRotation_);
    }
};

ENGINE_COMPONENT(Rigidbody) { RigidbodyFields::Describe(type); }

namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

glm::vec3 Rigidbody::velocity() const
{
    // With a record, the value comes straight from Bullet, so it includes what the last step did.
    return record_ != nullptr ? detail::ToGlm(record_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity)
{
    if (!Finite(velocity)) {
        Log::Error("Rigidbody on '{}' was given a velocity that is not a number; ignored", detail::DescribeObject(gameObject()));
        return;
    }
    // A kinematic body outside the world drops the value, since its velocity comes from its
    // transform.
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().SetVelocity(*record_, velocity);
    else if (!isKinematic_)
        pendingVelocity_ = velocity;
}

glm::vec3 Rigidbody::angularVelocity() const
{
    return record_ != nullptr ? detail::ToGlm(record_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity)
{
    if (!Finite(angularVelocity)) {
        Log::Error("Rigidbody on '{}' was given an angular velocity that is not a number; ignored", detail::DescribeObject(gameObject()));
        return;
    }
    // Frozen rotation also rules out a pending spin; a live body leaves that decision to the
    // world.
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().SetAngularVelocity(*record_, angularVelocity);
    else if (!isKinematic_ && !freezeRotation_)
        pendingAngularVelocity_ = angularVelocity;
}

void Rigidbody::SetKinematic(bool kinematic)
{
    // Setting the same mode again must not reset the body, so a moving one keeps its pending
    // velocity.
    if (kinematic == isKinematic_)
        return;
    // The flag is stored before the world is told, because the call below passes the record and
    // not the new value.
    isKinematic_ = kinematic;
    pendingVelocity_ = glm::vec3(0.0f);
    pendingAngularVelocity_ = glm::vec3(0.0f);
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().ApplyMotionSettings(*record_);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    useGravity_ = useGravity;
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().ApplyMotionSettings(*record_);
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    freezeRotation_ = freeze;
    // A spin set before freezing would otherwise still be waiting when the body joins.
    if (freeze)
        pendingAngularVelocity_ = glm::vec3(0.0f);
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().ApplyMotionSettings(*record_);
}

void Rigidbody::SetMass(float mass)
{
    mass_ = mass;
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().ApplyMotionSettings(*record_);
}

bool Rigidbody::IsSleeping() const
{
    // A body without a record, outside the world or kinematic never counts as sleeping, whatever
    // Bullet's activation state says.
    return record_ != nullptr && record_->inWorld && !isKinematic_ && !record_->body->isActive();
}

void Rigidbody::WakeUp()
{
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().WakeUp(*record_);
}

void Rigidbody::Sleep()
{
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().Sleep(*record_);
}

void Rigidbody::SetSleepThresholds(float linear, float angular)
{
    // NaN compares false with everything, so the sign tests alone would let it through. Zero is
    // accepted. One bad value rejects both, leaving the old pair in force.
    if (!std::isfinite(linear) || !std::isfinite(angular) || linear < 0.0f || angular < 0.0f) {
        Log::Error("Rigidbody on '{}' was given sleep thresholds {} and {}; it keeps {} and {}", detail::DescribeObject(gameObject()),
                   linear, angular, sleepLinear_, sleepAngular_);
        return;
    }
    // Kept here as well as in Bullet, so the getters answer without a record.
    sleepLinear_ = linear;
    sleepAngular_ = angular;
    if (record_ != nullptr)
        record_->body->setSleepingThresholds(linear, angular);
}

Rigidbody::~Rigidbody()
{
    if (record_ != nullptr)
        detail::PhysicsWorld::Get().Leave(*this);
}

void Rigidbody::EngineEnable() { detail::PhysicsWorld::Get().Join(*this); }

void Rigidbody::EngineDisable() { detail::PhysicsWorld::Get().Leave(*this); }

} // namespace engine
