#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "game/GameTypes.h"

namespace game {

// How enemies and props are felt and heard: vibrations go to the game's vibration player, clips
// come from the scene's sound clips (none when the scene has no clips, and the emitter then stays
// silent). The hooks are where a test watches them.
class EnemyFeedback {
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
