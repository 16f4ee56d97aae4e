#pragma once

#include "game/player/BurstingShot.h"

namespace game {

// The water gun's single shot: bursts on its first solid contact, throwing what is near and
// leaving a splash, and goes back to its pool at once. One that meets nothing goes back after
// its flight time like the other flying shots.
class WaterShot : public BurstingShot {
protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace game
