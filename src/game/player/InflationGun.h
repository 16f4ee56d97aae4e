#pragma once

#include "game/player/StreamGun.h"

namespace game {

// Held, it swells everything around the aimed point; tapped, it sends a shot that swells the
// first inflatable body it meets and stops a striking enemy for a while.
class InflationGun : public StreamGun {
public:
    float inflationStep = 0.02f;
    float effectTime = 1.0f;

    void Shot(glm::vec3 toPosition) override;

protected:
    void ApplyTo(engine::Collider& hit) override;
};

} // namespace game
