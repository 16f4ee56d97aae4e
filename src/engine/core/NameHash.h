#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The 32-bit identifier of a name (animation parameters and states, tags): FNV-1a, read as a
// signed integer. A pure function, so identifiers can be computed at compile time and never
// depend on when a table was filled.
[[nodiscard]] constexpr std::int32_t NameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace engine
