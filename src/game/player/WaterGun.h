#pragma once

#include "game/player/PushGun.h"

namespace game {

// Held, it throws what is around the aimed point away along the aim; tapped, it sends a ball of
// water that bursts on the first thing it hits.
class WaterGun : public PushGun {
public:
    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
