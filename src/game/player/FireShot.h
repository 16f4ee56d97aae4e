#pragma once

#include "engine/core/Ref.h"
#include "game/player/TimedElementShot.h"

namespace engine {
class TrailRenderer;
}

namespace game {

// The fire gun's single shot: sets on fire everything it passes through, leaving a trail.
class FireShot : public TimedElementShot {
public:
    engine::Ref<engine::TrailRenderer> trailRenderer;

protected:
    void Touch(engine::GameObject& other) override;
    void OnLaunched() override;
    void OnReturned() override;
};

} // namespace game
