#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyRecord;
} // namespace detail

// A body moved by the physics world. The colliders on its object and on descendants that have
// no body of their own make up its shape. A dynamic body is simulated and writes its pose back
// to its transform after every step; a kinematic body follows its transform (whoever moves it:
// game code, a parent, a tween, an animation) and pushes and drags dynamic bodies on its way.
// Writing the transform of a dynamic body, or of an ancestor, teleports it and keeps its velocity.
// Velocities are in world units per second; angular velocity in radians per second. A kinematic
// body's velocity is the motion its transform made over the last step; setting it does nothing.
class Rigidbody final : public Component {
public:
    [[nodiscard]] glm::vec3 velocity() const;
    // Ignored, with an error naming the object, when any component is NaN or infinite.
    void SetVelocity(glm::vec3 velocity);
    [[nodiscard]] glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 angularVelocity);

    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    // Switching either way starts the body at rest.
    void SetKinematic(bool kinematic);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Frozen rotation: contacts and joints never turn the body; its transform may still be turned.
    [[nodiscard]] bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float mass);

    // A resting body stops being simulated until something touches it or it is moved.
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();
    // Stops a dynamic body where it is, at rest, until something touches it, moves it or gives
    // it a velocity. Bodies held to it by joints should go to sleep with it: one awake body
    // wakes every body it is jointed to. Does nothing to a kinematic body, nor to one that has not
    // joined the world yet (it joins at the next step).
    void Sleep();
    // A body slower than both for a while (about two seconds, together with every body it is
    // jointed to or touches) falls asleep. The defaults only catch bodies that have really come
    // to rest: higher ones would put slow but deliberate motion to sleep, such as a shot drifting
    // without gravity. Bodies that jitter where they lie, such as a heap of jointed limbs, need
    // more to ever sleep.
    static constexpr float kDefaultSleepLinear = 0.1f;  // world units per second
    static constexpr float kDefaultSleepAngular = 0.1f; // radians per second
    void SetSleepThresholds(float linear, float angular);
    [[nodiscard]] float sleepLinearThreshold() const { return sleepLinear_; }
    [[nodiscard]] float sleepAngularThreshold() const { return sleepAngular_; }

    ~Rigidbody() override;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class detail::PhysicsWorld;
    friend struct RigidbodyFields;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    float sleepLinear_ = kDefaultSleepLinear;
    float sleepAngular_ = kDefaultSleepAngular;
    // Held while the body is out of the world, applied when it joins.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    detail::BodyRecord* record_ = nullptr;
};

} // namespace engine
