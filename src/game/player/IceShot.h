#pragma once

#include "game/player/TimedElementShot.h"

namespace game {

// The ice gun's single shot: freezes everything it passes through.
class IceShot : public TimedElementShot {
protected:
    void Touch(engine::GameObject& other) override;
};

} // namespace game
