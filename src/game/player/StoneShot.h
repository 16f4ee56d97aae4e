#pragma once

#include "game/player/BurstingShot.h"

namespace game {

// The stone gun's single shot: a stone dropped from high above the aimed point that bursts
// when it touches any body, throwing what is near, and cracks the ground under it if there is
// ground within reach. It goes back to its pool a while after bursting; one that never touches
// anything goes back after its flight time.
class StoneShot : public BurstingShot {
public:
    static constexpr float kDropHeight = 20.0f;
    static constexpr float kReturnAfterBurst = 2.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void CrackTheGround() const;
};

} // namespace game
