#pragma once

#include "game/player/TelekiLightningGun.h"

namespace game {

// The telekinesis-lightning gun that also throws fire balls: a tap grows a ball beside the
// muzzle, throws it kThrowDelay later and makes it explode at the end of its flight.
class TelekiFireLightningGun : public TelekiLightningGun {
public:
    static constexpr float kBallScale = 2.0f;
    static constexpr float kThrowDelay = 0.5f;
    static constexpr float kExplosionLag = 0.7f; // after the ball's flight ends

    void Shot(glm::vec3 toPosition) override;
};

} // namespace game
