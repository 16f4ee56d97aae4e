#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Short vibrations for hits and explosions, on phones and only while the player allows them.
// The object that carries it (an object of its own) survives scene loads.
class VibrationPlayer : public engine::Behaviour {
public:
    static constexpr int kPopMilliseconds = 50;
    static constexpr int kPeekMilliseconds = 100;

    static void TryVibratePop();
    static void TryVibratePeek();

    // The vibration setting is on and the device has a motor.
    [[nodiscard]] static bool IsVibrationAllowed();

protected:
    void Awake() override;
};

} // namespace game
