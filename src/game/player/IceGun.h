#pragma once

#include "game/enemies/IFreezingObject.h"
#include "game/player/TimedElementGun.h"

namespace game {

// Held, it freezes everything around the aimed point; tapped, it sends a shot that freezes
// everything on its way.
class IceGun : public TimedElementGun<IFreezingObject> {
public:
    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
