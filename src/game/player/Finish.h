#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The end of a route: the player's body entering the volume wins the level a second later.
class Finish : public engine::Behaviour {
public:
    static constexpr float kWinDelaySeconds = 1.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
