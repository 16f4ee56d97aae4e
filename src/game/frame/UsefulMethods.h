#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/frame/Singleton.h"

namespace engine {
class Light;
}

namespace game {

// Deferred calls and small helpers shared by the whole game. Every pending call is a timed
// sequence on this object: it is dropped, unmade, when the object is deactivated or destroyed
// with its scene. A call is never made before the requesting code has returned.
class UsefulMethods : public Singleton<UsefulMethods> {
public:
    using Call = std::function<void()>;

    // After `delay` seconds of game time (stands still while paused).
    void DelayedCall(float delay, Call call);
    // After `delay` seconds of real time.
    void DelayedCallRealtime(float delay, Call call);
    void OneFrameDelay(Call call);
    // The same, bound to the object the call acts on: nothing happens if it is gone by then.
    void DelayedCall(float delay, const engine::Object& target, Call call);
    void DelayedCallRealtime(float delay, const engine::Object& target, Call call);
    void OneFrameDelay(const engine::Object& target, Call call);

    // (value - from1) / (to1 - from1) * (to2 - from2) + from2, not clamped.
    [[nodiscard]] static float Remap(float value, float from1, float to1, float from2, float to2);

    // Brings the sun back towards full brightness, once per frame, until it is at 0.95 or more.
    void ResetSunIntensity(engine::Light& sun);

private:
    static Call BindTo(const engine::Object& target, Call call);
};

} // namespace game
