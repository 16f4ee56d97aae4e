#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/IInflationReceiver.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
} // namespace engine

namespace game {

class LookAtTarget;
class Ragdoll;

// The enemy's receiver of inflation: every physics step of the effect the enemy swells by the
// hit's step; past maxSize it bursts, once: the health dies without a defeat, the body floats
// away, and confettiDelay later confetti bursts where the enemy vanishes. After the burst the
// growth runs on until its last stop timer ends, and further hits are ignored.
class EnemyInflating : public engine::Behaviour, public IInflationReceiver {
public:
    // The local scale (x) beyond which the enemy bursts; must be above 0.
    float maxSize = 2.0f;
    // Also drive the model's "FatValue".
    bool getFat = false;
    float confettiDelay = 2.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<LookAtTarget> lookAtTarget;
    engine::Ref<Ragdoll> ragdoll;
    engine::Ref<engine::Collider> collider;

    void Inflate(float inflationStep, float effectTime) override;
    // One burst of confetti from the pool, a unit above the receiver.
    void ConfettiExplosion();

    engine::Event<float>& OnInflated() override { return onInflated_; }
    engine::Event<>& OnStopEffect() { return onStopEffect_; }

    [[nodiscard]] bool alreadyInflated() const { return alreadyInflated_; }
    [[nodiscard]] bool IsGrowing() const { return !actualEffect_.empty(); }
    [[nodiscard]] glm::vec3 currentSize() const { return currentSize_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Sequence Growth(float inflationStep);
    engine::Sequence StopTimer(float effectTime);
    void GrowOneStep(float inflationStep);
    void Burst();
    void StartFloatingAway();

    engine::Event<float> onInflated_;
    engine::Event<> onStopEffect_;
    engine::SequenceHandle actualEffect_;
    engine::SequenceHandle delayedStopEffect_;
    glm::vec3 currentSize_{1.0f};
    bool alreadyInflated_ = false;
    bool usable_ = true;
};

} // namespace game
