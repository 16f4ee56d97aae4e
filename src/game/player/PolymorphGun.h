#pragma once

#include "game/player/AlternatingShotGun.h"

namespace game {

// Turns enemies into harmless figures of the chosen polymorph skin, and enemy projectiles into
// gifts, with a stream of shots while held.
class PolymorphGun : public AlternatingShotGun {
public:
    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
