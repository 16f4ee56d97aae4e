/*
 * Routes vibration and sound requests through a replaceable set of hooks. Each public call looks
 * up the current hooks, and by default these reach the vibration player or the clips holder found
 * in the scene.
 */
#include "game/enemies/EnemyFeedback.h"

#include "engine/scene/Objects.h"
#include "game/frame/AudioClipsHolder.h"
#include "game/frame/VibrationPlayer.h"

namespace game {

namespace {

void Vibrate(int milliseconds)
{
    // Only the exact pop length selects the pop; any other number of milliseconds plays the peek.
    if (milliseconds == VibrationPlayer::kPopMilliseconds)
        VibrationPlayer::TryVibratePop();
    else
        VibrationPlayer::TryVibratePeek();
}

// Looked up without the singleton's complaint: a scene without clips is silent, not broken.
const AudioClipsHolder* SceneClips() { return engine::FindObjectOfType<AudioClipsHolder>(); }

EnemyFeedback::Hooks DefaultHooks()
{
    return {Vibrate,
            [] {
                // Searched on every request, so no pointer to a holder is kept from one scene to
                // the next.
                const AudioClipsHolder* clips = SceneClips();
                return clips != nullptr ? clips->RandomSlash() : nullptr;
            },
            [](ExplosionType explosionType) {
                const AudioClipsHolder* clips = SceneClips();
                return clips != nullptr ? clips->ExplosionSound(explosionType) : nullptr;
            }};
}

} // namespace

EnemyFeedback::Hooks& EnemyFeedback::hooks()
{
    // Built on first use and shared by all callers. The reference lets a caller replace a hook in
    // place, and the change lasts until ResetHooks.
    static Hooks current = DefaultHooks();
    return current;
}

void EnemyFeedback::ResetHooks() { hooks() = DefaultHooks(); }

void EnemyFeedback::TryVibratePop()
{
    // An empty std::function throws when called, so a cleared hook is skipped and simply does
    // nothing.
    if (hooks().vibrate)
        hooks().vibrate(VibrationPlayer::kPopMilliseconds);
}

void EnemyFeedback::TryVibratePeek()
{
    if (hooks().vibrate)
        hooks().vibrate(VibrationPlayer::kPeekMilliseconds);
}

engine::AudioClipPtr EnemyFeedback::RandomSlash() { return hooks().randomSlash ? hooks().randomSlash() : nullptr; }

engine::AudioClipPtr EnemyFeedback::ExplosionSound(ExplosionType explosionType)
{
    return hooks().explosionSound ? hooks().explosionSound(explosionType) : nullptr;
}

} // namespace game
