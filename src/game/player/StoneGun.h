#pragma once

#include "game/player/PushGun.h"

namespace game {

// Held, it throws what is around the aimed point away along the aim; tapped, it drops a stone
// from high above onto the aimed point.
class StoneGun : public PushGun {
public:
    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
