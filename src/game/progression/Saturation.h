#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// Balances, rewards and prices are stored as int32 but computed in 64 bits: a sum or product
// past the range stops at its end instead of wrapping (which would also be undefined).
[[nodiscard]] constexpr std::int32_t SaturateToInt32(std::int64_t value)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

// The whole part of a design value (the fraction dropped towards zero), held to the int32 range;
// not-a-number gives 0. A plain cast of a float outside the range is undefined.
[[nodiscard]] inline std::int32_t WholePartToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(static_cast<double>(value));
    if (whole <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (whole >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

} // namespace game
