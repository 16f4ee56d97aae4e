/*
 * Sends vibration and clip requests through one shared set of replaceable hooks, created with
 * defaults on first use. The default vibration needs the haptics preference to equal 1 and a
 * mobile device, and the default clip hooks return an empty pointer.
 */
#include "game/enemies/FeedbackSeam.h"

#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PreferenceKeys.h"

namespace game {

namespace {

constexpr int kPopMilliseconds = 50;
constexpr int kPeekMilliseconds = 100;

void VibrateIfAllowed(int milliseconds)
{
    if (PreferenceKeys::Read(GameConstants::PrefsHapticEnabled) == 1 && engine::Device::IsMobile())
        engine::Haptics::Vibrate(milliseconds);
}

FeedbackSeam::Hooks DefaultHooks()
{
    return {VibrateIfAllowed, [] { return engine::AudioClipPtr(); }, [](ExplosionType) { return engine::AudioClipPtr(); }};
}

} // namespace

// Returns a reference, so assigning a hook through it changes the behaviour for all callers until
// ResetHooks.
FeedbackSeam::Hooks& FeedbackSeam::hooks()
{
    static Hooks current = DefaultHooks();
    return current;
}

void FeedbackSeam::ResetHooks() { hooks() = DefaultHooks(); }

void FeedbackSeam::TryVibratePop()
{
    // Calling an empty std::function throws, so a cleared hook is skipped.
    if (hooks().vibrate)
        hooks().vibrate(kPopMilliseconds);
}

void FeedbackSeam::TryVibratePeek()
{
    if (hooks().vibrate)
        hooks().vibrate(kPeekMilliseconds);
}

engine::AudioClipPtr FeedbackSeam::RandomSlash() { return hooks().randomSlash ? hooks().randomSlash() : nullptr; }

engine::AudioClipPtr FeedbackSeam::ExplosionSound(ExplosionType explosionType)
{
    return hooks().explosionSound ? hooks().explosionSound(explosionType) : nullptr;
}

} // namespace game
