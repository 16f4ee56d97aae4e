#pragma once

#include "game/player/AlternatingShotGun.h"

namespace game {

// Charms enemies out of the fight and neutralises their projectiles, with a stream of shots
// while held.
class ValentineGun : public AlternatingShotGun {
public:
    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
