/*
 * Runs deferred calls as sequences that wait once and then call, and holds a remapping formula and
 * a light fade. The overloads that take a target wrap the call with BindTo and pass it to the
 * plain overload, so a bound call differs only in the check made when its time comes.
 */
#include "game/frame/UsefulMethods.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sequence/Sequence.h"

namespace game {

ENGINE_COMPONENT(UsefulMethods) {}

namespace {

engine::Sequence AfterGameSeconds(float delay, UsefulMethods::Call call)
{
    co_await engine::Wait::Seconds(delay);
    call();
}

engine::Sequence AfterRealSeconds(float delay, UsefulMethods::Call call)
{
    co_await engine::Wait::RealSeconds(delay);
    call();
}

engine::Sequence AfterOneFrame(UsefulMethods::Call call)
{
    co_await engine::Wait::NextFrame();
    call();
}

} // namespace

UsefulMethods::Call UsefulMethods::BindTo(const engine::Object& target, Call call)
{
    // The closure keeps two numbers instead of a pointer, so it never touches a destroyed target;
    // the generation tells the target from a later object in the same slot.
    const std::uint32_t slot = target.InstanceId();
    const std::uint32_t generation = target.Generation();
    return [slot, generation, call = std::move(call)] {
        if (engine::Object::IsAlive(slot, generation))
            call();
    };
}

void UsefulMethods::DelayedCall(float delay, Call call) { StartSequence(AfterGameSeconds(delay, std::move(call))); }

void UsefulMethods::DelayedCallRealtime(float delay, Call call) { StartSequence(AfterRealSeconds(delay, std::move(call))); }

void UsefulMethods::OneFrameDelay(Call call) { StartSequence(AfterOneFrame(std::move(call))); }

void UsefulMethods::DelayedCall(float delay, const engine::Object& target, Call call) { DelayedCall(delay, BindTo(target, std::move(call))); }

void UsefulMethods::DelayedCallRealtime(float delay, const engine::Object& target, Call call)
{
    DelayedCallRealtime(delay, BindTo(target, std::move(call)));
}

void UsefulMethods::OneFrameDelay(const engine::Object& target, Call call) { OneFrameDelay(BindTo(target, std::move(call))); }

// Remap(5, 0, 10, 100, 200) gives 0.5 * 100 + 100 = 150. from1 and to1 must differ, as their
// difference is the divisor.
float UsefulMethods::Remap(float value, float from1, float to1, float from2, float to2)
{
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

namespace {

constexpr float kSunBrightEnough = 0.95f;
constexpr float kSunBrighteningRate = 5.0f;

engine::Sequence BrightenSun(engine::Ref<engine::Light> sun)
{
    // Looked up anew on each pass, because the light may be destroyed between frames.
    while (engine::Light* light = sun.Get()) {
        if (light->intensity() >= kSunBrightEnough)
            co_return;
        // At 0.02 s a frame t is 0.1, so 0.5 becomes 0.55; without the clamp a frame longer than
        // 0.2 s would overshoot 1.
        const float t = std::clamp(engine::Time::deltaTime() * kSunBrighteningRate, 0.0f, 1.0f);
        light->SetIntensity(light->intensity() + (1.0f - light->intensity()) * t);
        if (light->intensity() >= kSunBrightEnough)
            co_return;
        co_await engine::Wait::NextFrame();
    }
}

} // namespace

void UsefulMethods::ResetSunIntensity(engine::Light& sun) { StartSequence(BrightenSun(engine::Ref<engine::Light>(&sun))); }

} // namespace game
