#pragma once

#include "game/player/StreamGun.h"

namespace game {

// The water and stone guns, alike when held: each telekinesis target around the aimed point that
// is not held already is thrown along the muzzle's aim at `launchVelocity`, harder with the damage
// upgrade. The single shot is each gun's own. Not a component of its own: each gun registers
// launchVelocity under its own name, so content names only the gun.
class PushGun : public StreamGun {
public:
    float launchVelocity = 10.0f;

protected:
    void ApplyTo(engine::Collider& hit) override;
};

} // namespace game
