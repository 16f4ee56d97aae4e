#pragma once

#include "game/player/TimedElementShot.h"

namespace game {

// The fire gun's single shot: sets on fire everything it passes through, leaving a trail.
class FireShot : public TimedElementShot {
protected:
    void Touch(engine::GameObject& other) override;
};

} // namespace game
