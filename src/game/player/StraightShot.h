#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

// A single shot that flies straight at its target from the moment it is launched and goes back
// to its pool after kFlightSeconds unless something ends its flight first. Its timers live on
// the shot, so a shot back in its pool carries none into its next flight.
class StraightShot : public engine::Behaviour {
public:
    static constexpr float kFlightSeconds = 5.0f;

    float speed = 20.0f;
    engine::Ref<engine::Rigidbody> shotBody;

    virtual void Launch(glm::vec3 target);

protected:
    void Awake() override;

    // Back to the pool now, at rest.
    void Return();
    // What a subclass resets just before the shot goes back.
    virtual void OnReturned() {}
    // Back to the pool `seconds` from now, replacing the flight's own return.
    void ReturnAfter(float seconds);
    void SetVelocity(glm::vec3 velocity);

private:
    engine::Sequence ReturnLater(float seconds);

    engine::SequenceHandle pendingReturn_;
};

} // namespace game
