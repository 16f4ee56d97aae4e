#pragma once

#include "game/player/StreamGun.h"

namespace game {

// Held, it sets on fire everything around the aimed point; tapped, it sends a shot that sets on fire
// everything on its way.
class FireGun : public StreamGun {
public:
    float effectTime = 1.0f;
    float fullEffectDamage = 10.0f;

    void Shot(glm::vec3 toPosition) override;

protected:
    void ApplyTo(engine::Collider& hit) override;
};

} // namespace game
