#pragma once

#include "game/enemies/IFiringObject.h"
#include "game/player/TimedElementGun.h"

namespace game {

// Held, it sets on fire everything around the aimed point; tapped, it sends a shot that sets on fire
// everything on its way.
class FireGun : public TimedElementGun<IFiringObject> {
public:
    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
