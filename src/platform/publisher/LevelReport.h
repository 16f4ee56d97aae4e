#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One level report the publisher SDK received, as kept by the stand-in and the test double.
struct LevelReport {
    enum class Kind { Started, Completed, Failed };
    Kind kind = Kind::Started;
    std::int64_t shownLevel = 0;
    std::string levelName; // empty for a started level

    friend bool operator==(const LevelReport&, const LevelReport&) = default;
};

} // namespace platform
