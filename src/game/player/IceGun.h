#pragma once

#include "game/player/StreamGun.h"

namespace game {

// Held, it freezes everything around the aimed point; tapped, it sends a shot that freezes
// everything on its way.
class IceGun : public StreamGun {
public:
    float effectTime = 1.0f;
    float fullEffectDamage = 10.0f;

    void Shot(glm::vec3 toPosition) override;

protected:
    void ApplyTo(engine::Collider& hit) override;
};

} // namespace game
