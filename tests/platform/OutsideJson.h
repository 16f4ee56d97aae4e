#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform::testing {

// Values that a careless or hostile file can hold and that must never reach a log line whole.

// Arrays nested `depth` deep, built in memory (the parser would refuse them): what a reader
// can still be handed by a caller that parsed without a depth limit.
inline nlohmann::json NestedArrays(int depth)
{
    nlohmann::json value = nlohmann::json::array();
    for (int i = 1; i < depth; ++i)
        value = nlohmann::json::array({std::move(value)});
    return value;
}

inline constexpr std::size_t kHugeTextBytes = 10u * 1024u * 1024u;

inline std::string HugeText() { return std::string(kHugeTextBytes, 'x'); }

// The length of the longest message logged since the last ClearRecent.
inline std::size_t LongestLogMessage()
{
    std::size_t longest = 0;
    for (const auto& entry : engine::Log::Recent())
        longest = std::max(longest, entry.message.size());
    return longest;
}

// For a failing check's message: what was logged last, if anything.
inline std::string LastLogMessage() { return engine::Log::Recent().empty() ? "(nothing logged)" : engine::Log::Recent().back().message; }

// Longer than any line a reader should write about one value.
inline constexpr std::size_t kLongestFairLogMessage = 400;

} // namespace platform::testing
