#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "game/enemies/IExplodable.h"
#include "game/player/StraightShot.h"

namespace game {

// A water or stone shot: it bursts once, however many bodies touch it at once, and throws
// every telekinesis target within `explosionRadius` outwards and upwards. The push grows with
// the damage upgrade.
class BurstingShot : public StraightShot, public IExplodable {
public:
    float pushVelocity = 5.0f;
    float explosionRadius = 3.0f;
    bool isExploded = false;

    engine::Event<>& OnExploded() override { return onExploded_; }

    void Launch(glm::vec3 target) override;

protected:
    // Bursts unless it has already; the push points away from `pushOrigin`. False when the shot
    // had already burst.
    bool TryBurst(glm::vec3 pushOrigin);

private:
    void PushAround(glm::vec3 pushOrigin) const;

    engine::Event<> onExploded_;
};

} // namespace game
