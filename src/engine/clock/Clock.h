#pragma once

#include <optional>

#include "engine/clock/DateTime.h"

namespace engine {

// The device's local wall clock. Tests pin it to a fixed moment; nothing else advances it then.
class Clock {
public:
    [[nodiscard]] static DateTime Now();
    // A fixed answer for Now, or the real clock again with nullopt.
    static void SetNowForTests(std::optional<DateTime> now);
};

} // namespace engine
