#pragma once

#include "game/player/TimedElementShot.h"

namespace game {

// The poison gun's single shot: poisons everything it passes through.
class PoisonShot : public TimedElementShot {
protected:
    void Touch(engine::GameObject& other) override;
};

} // namespace game
