#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The frame rate the game aims at and the tweens' default ease (linear), set at start: every
// tween that names no ease of its own, the player's moves among them, runs at constant speed.
class TweenSetup : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void Start() override;
};

} // namespace game
