#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct JointRecord;
} // namespace detail

// A ball-and-socket joint with twist and swing limits, as ragdoll bones use, between the body on
// this object and `connectedBody`. The rest orientation is the one the two bodies have when the
// joint is made. Anchors are points in each object's local space; they may be written every
// frame and take effect before the next step (writing the same values costs nothing). With
// projection on, a body that drifts further than `projectionDistance` from its anchor is put back.
// A joint without a body on its object, without a connected body, or connected to its own body
// logs an error naming the object and does nothing.
class CharacterJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};          // in this object's local space
    glm::vec3 connectedAnchor{0.0f}; // in the connected body's local space; never derived
    glm::vec3 axis{1.0f, 0.0f, 0.0f};      // twist axis, local
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f}; // swing 1 turns about it; swing 2 about axis × swingAxis
    // Degrees: twist within [lowTwistLimit, highTwistLimit], swings within ± their limit.
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    bool enableProjection = true;
    float projectionDistance = 0.1f;

    // True while the joint holds its two bodies together.
    [[nodiscard]] bool isConnected() const;

    ~CharacterJoint() override;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class detail::PhysicsWorld;
    detail::JointRecord* record_ = nullptr;
};

} // namespace engine
