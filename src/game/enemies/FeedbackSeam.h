#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "game/GameTypes.h"

namespace game {

// The frame's vibration and sound-clip services as enemies and props use them. Until the game's
// own services stand in the scene, a vibration goes straight to the haptics helper (only with
// vibration switched on and on a phone) and no clip is known, so the emitters stay silent.
// The hooks are the one place where those services (or a test) plug in.
class FeedbackSeam {
public:
    static void TryVibratePop();  // 50 ms
    static void TryVibratePeek(); // 100 ms
    // Nullptr when no clip is known.
    [[nodiscard]] static engine::AudioClipPtr RandomSlash();
    [[nodiscard]] static engine::AudioClipPtr ExplosionSound(ExplosionType explosionType);

    struct Hooks {
        std::function<void(int milliseconds)> vibrate;
        std::function<engine::AudioClipPtr()> randomSlash;
        std::function<engine::AudioClipPtr(ExplosionType)> explosionSound;
    };
    [[nodiscard]] static Hooks& hooks();
    static void ResetHooks();
};

} // namespace game
