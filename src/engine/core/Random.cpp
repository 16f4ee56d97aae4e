#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Xorshift128Plus {
    std::uint64_t s0;
    std::uint64_t s1;

    std::uint64_t Next64()
    {
        std::uint64_t x = s0;
        const std::uint64_t y = s1;
        s0 = y;
        x ^= x << 23;
        s1 = x ^ y ^ (x >> 17) ^ (y >> 26);
        return s1 + y;
    }

    // The high half: the low bits of xorshift128+ are its weakest.
    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next64() >> 32); }
};

// Spreads a 32-bit seed over the 128-bit state, so that nearby seeds start far apart.
std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Xorshift128Plus Seeded(std::uint32_t seed)
{
    std::uint64_t x = seed;
    Xorshift128Plus generator{SplitMix64(x), SplitMix64(x)};
    if (generator.s0 == 0 && generator.s1 == 0)
        generator.s1 = 1; // the one state xorshift never leaves
    return generator;
}

constexpr std::uint32_t kBootSeed = 0x5EED5EEDu;

Xorshift128Plus& Generator()
{
    static Xorshift128Plus generator = Seeded(kBootSeed);
    return generator;
}

// Lemire's multiply-and-reject: an unbiased draw in [0, span) for any span up to 2^32 - 1.
std::uint32_t Below(std::uint32_t span)
{
    std::uint64_t product = std::uint64_t{Generator().Next32()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = std::uint64_t{Generator().Next32()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

float SignedUnit() { return Random::RangeFromBits(-1.0f, 1.0f, Generator().Next32()); }

} // namespace

void Random::InitState(std::uint32_t seed) { Generator() = Seeded(seed); }

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - min);
    return static_cast<int>(std::int64_t{min} + Below(span));
}

float Random::Range(float min, float maxInclusive) { return RangeFromBits(min, maxInclusive, Generator().Next32()); }

float Random::Value() { return UnitFromBits(Generator().Next32()); }

// The loops below reject points outside the shape; each pass keeps a point with probability of
// at least a half, so they end after two passes on average.

Vector3 Random::InsideUnitSphere()
{
    for (;;) {
        const Vector3 point(SignedUnit(), SignedUnit(), SignedUnit());
        if (glm::dot(point, point) <= 1.0f)
            return point;
    }
}

Vector2 Random::InsideUnitCircle()
{
    for (;;) {
        const Vector2 point(SignedUnit(), SignedUnit());
        if (glm::dot(point, point) <= 1.0f)
            return point;
    }
}

Vector3 Random::OnUnitSphere()
{
    // Marsaglia's method: only products and a square root, so every platform rounds alike,
    // which sine and cosine do not promise.
    for (;;) {
        const float u = SignedUnit();
        const float v = SignedUnit();
        const float s = u * u + v * v;
        if (s >= 1.0f)
            continue;
        const float scale = 2.0f * std::sqrt(1.0f - s);
        return {u * scale, v * scale, 1.0f - 2.0f * s};
    }
}

float Random::UnitFromBits(std::uint32_t bits)
{
    // 24 bits fill a float's mantissa exactly; dividing by the largest of them reaches 1.
    constexpr float kLargest = static_cast<float>((1u << 24) - 1u);
    return static_cast<float>(bits >> 8) / kLargest;
}

float Random::RangeFromBits(float min, float maxInclusive, std::uint32_t bits)
{
    const float t = UnitFromBits(bits);
    // Weighted this way the ends come out exact and nothing overflows between huge bounds.
    const float value = min * (1.0f - t) + maxInclusive * t;
    return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

} // namespace engine
