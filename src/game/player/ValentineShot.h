#pragma once

#include "game/player/StraightShot.h"

namespace game {

// The valentine gun's shot: the first enemy it meets is charmed, the first enemy projectile is
// neutralised with a firework; either way the shot goes back.
class ValentineShot : public StraightShot {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnReturned() override;
};

} // namespace game
