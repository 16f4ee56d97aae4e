#pragma once

#include "game/player/StreamGun.h"

namespace game {

// Held, it throws what is around the aimed point away along the aim; tapped, it sends a ball of
// water that bursts on the first thing it hits.
class WaterGun : public StreamGun {
public:
    float launchVelocity = 10.0f;

    void Shot(glm::vec3 toPosition) override;

protected:
    void ApplyTo(engine::Collider& hit) override;
};

} // namespace game
