#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/IInflatingObject.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace game {

// A prop that swells while inflation holds it; past `maxSize` it bursts into confetti and floats
// away for good.
class SimpleInflatingObject : public engine::Behaviour, public IInflatingObject {
public:
    float maxSize = 2.0f;      // local scale (x) beyond which it bursts
    float confettiDelay = 1.0f; // seconds from bursting to the confetti
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;

    void Inflate(float inflationStep, float effectTime) override;
    // One "Confetti" from the pool one unit above the prop along its up direction.
    void ConfettiExplosion();

    [[nodiscard]] bool AlreadyInflated() const { return alreadyInflated; }

protected:
    void Start() override;

private:
    engine::Sequence Grow(float inflationStep);
    engine::Sequence StopGrowingAfter(float effectTime);
    void Burst();

    glm::vec3 currentSize{1.0f};
    bool alreadyInflated = false;
    engine::SequenceHandle growth_;
    engine::SequenceHandle stopTimer_;
};

} // namespace game
