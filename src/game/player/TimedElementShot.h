#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace game {

// The life of a fire, ice or poison shot: launched towards a point, it starts flying 0.2 s
// later, passes through everything it touches, hands its element to every target on its way,
// and goes back to its pool `disableTime` after the launch, wherever it is. Its sequences live
// on the shot, so going back to the pool ends them: a later flight of the same object never
// meets a timer of an earlier one.
class TimedElementShot : public engine::Behaviour {
public:
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kDefaultDisableTime = 3.0f;

    float speed = 20.0f;
    float disableTime = kDefaultDisableTime;
    engine::Ref<engine::Rigidbody> shotBody;
    float effectTime = 1.0f;
    float fullEffectDamage = 10.0f;
    // Optional: on and cleared at the launch, cleared and off at the return.
    engine::Ref<engine::TrailRenderer> trailRenderer;

    [[nodiscard]] float DisableTime() const { return disableTime; }
    void Launch(glm::vec3 target);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The element, for a body the shot touches.
    virtual void Touch(engine::GameObject& other) = 0;
    // Back to the pool now, at rest and hidden; ends the flight's timers.
    void Return();

private:
    engine::Sequence StartLater(glm::vec3 target);
    engine::Sequence ReturnLater();
    void SetTrailEmitting(bool emitting);
    void SetVelocity(glm::vec3 velocity);
};

} // namespace game
