#pragma once

#include "game/enemies/IPoisoningObjects.h"
#include "game/player/TimedElementGun.h"

namespace game {

// Held, it poisons everything around the aimed point; tapped, it sends a shot that poisons
// everything on its way.
class PoisonGun : public TimedElementGun<IPoisoningObjects> {
public:
    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
