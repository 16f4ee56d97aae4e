#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/clock/DateTime.h"

namespace engine {

// The text forms of a date-time that the game shows and saves. Writing drops the fraction of a
// second; parsing is strict: the exact form or nothing, never a guessed date.
class DateTimeText {
public:
    // "HH:mm", 24-hour.
    [[nodiscard]] static std::string HourMinute(DateTime time);

    // The culture-independent form "MM/dd/yyyy HH:mm:ss": 24-hour, two-digit fields, four-digit
    // year, e.g. "02/29/2024 23:05:09". Saved texts and keys use it.
    [[nodiscard]] static std::string Invariant(DateTime time);
    [[nodiscard]] static std::optional<DateTime> ParseInvariant(std::string_view text);

    // The device-local form. Desktop builds have no device culture, so it is fixed here as
    // "yyyy-MM-dd HH:mm:ss" (e.g. "2024-02-29 23:05:09").
    [[nodiscard]] static std::string Local(DateTime time);
    [[nodiscard]] static std::optional<DateTime> ParseLocal(std::string_view text);
    // The local form read back, or DateTime::MinValue() when the text is empty or unreadable;
    // an unreadable text is logged with `source` (the key it came from).
    [[nodiscard]] static DateTime ParseLocalOrEarliest(std::string_view text, std::string_view source);
};

} // namespace engine
