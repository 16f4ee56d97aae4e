/*
 * Maps linear progress to eased progress with one closed formula per curve, the longer ones in
 * small helpers. ApplyEase settles both ends before it picks a curve, so the helpers need not be
 * exact there. No state is kept: the result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

namespace {

// The overshoot of the back curves (about 10 %) and the periods of the elastic ones.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Squared(float x) { return x * x; }
float Cubed(float x) { return x * x * x; }

// The halves mirror each other: 0.25 gives 2 * 0.0625 = 0.125 and 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - Squared(-2.0f * t + 2.0f) / 2.0f; }
float InOutCubic(float t) { return t < 0.5f ? 4.0f * Cubed(t) : 1.0f - Cubed(-2.0f * t + 2.0f) / 2.0f; }

// Dips below 0 before it rises, to about -0.1 near t = 0.42.
float InBack(float t) { return (kBack + 1.0f) * Cubed(t) - kBack * Squared(t); }
float OutBack(float t) { return 1.0f + (kBack + 1.0f) * Cubed(t - 1.0f) + kBack * Squared(t - 1.0f); }
float InOutBack(float t)
{
    if (t < 0.5f)
        return Squared(2.0f * t) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) / 2.0f;
    return (Squared(2.0f * t - 2.0f) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
}

float InElastic(float t) { return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic); }
float OutElastic(float t) { return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f; }
float InOutElastic(float t)
{
    // Both halves share this wave. At t = 0.5 it is sin(-pi / 2) = -1, so either half gives 0.5
    // and they join without a jump.
    const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    if (t < 0.5f)
        return -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f;
    return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

} // namespace

float ApplyEase(Ease ease, float t)
{
    // The elastic formulas miss the ends slightly: OutElastic at 1 would give 1 + 0.5 / 1024,
    // about 1.0005.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - Squared(1.0f - t);
    case Ease::InOutQuad: return InOutQuad(t);
    case Ease::InCubic: return Cubed(t);
    case Ease::OutCubic: return 1.0f - Cubed(1.0f - t);
    case Ease::InOutCubic: return InOutCubic(t);
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return OutBack(t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    }
    // Reached by a value that is no enumerator, which then plays as linear.
    return t;
}

} // namespace engine
