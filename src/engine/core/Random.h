#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

// The game's one random generator (xorshift128+), shared by everything that rolls dice. The
// distributions are our own arithmetic, so a seed gives the same sequence on every compiler and
// standard library; the game seeds it once at boot (a fixed seed until then).
class Random {
public:
    static void InitState(std::uint32_t seed);

    // In [min, maxExclusive); min when maxExclusive <= min. Unbiased over the whole int range.
    [[nodiscard]] static int Range(int min, int maxExclusive);
    // In [min, maxInclusive], both ends reachable; bounds given the wrong way round still work.
    [[nodiscard]] static float Range(float min, float maxInclusive);
    // In [0, 1], both ends reachable.
    [[nodiscard]] static float Value();

    // Uniform over the ball / the sphere / the disc of radius 1.
    [[nodiscard]] static Vector3 InsideUnitSphere();
    [[nodiscard]] static Vector3 OnUnitSphere();
    [[nodiscard]] static Vector2 InsideUnitCircle();

    // How one raw 32-bit draw becomes a float, public so that the reach of the bounds can be
    // checked without waiting for the generator to produce the extreme draws.
    [[nodiscard]] static float UnitFromBits(std::uint32_t bits);
    [[nodiscard]] static float RangeFromBits(float min, float maxInclusive, std::uint32_t bits);
};

} // namespace engine
