#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "engine/clock/TimeSpan.h"

namespace engine {

// A calendar date and wall-clock time without a time zone (the clock gives local time), from
// 0001-01-01 00:00:00 to 9999-12-31 23:59:59.999999 in the proleptic Gregorian calendar, to the
// microsecond. Arithmetic that would leave that range stops at its ends.
class DateTime {
public:
    // The earliest representable date-time, 0001-01-01 00:00:00: the default of every date
    // that was never stored or cannot be read.
    [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(0); }
    [[nodiscard]] static constexpr DateTime MaxValue() { return DateTime(kMaxMicroseconds); }

    // Nothing when a part is out of its range (month 13, 30 February, hour 24...).
    [[nodiscard]] static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                                           int microsecond = 0);

    constexpr DateTime() = default; // MinValue

    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] int second() const;
    [[nodiscard]] int microsecond() const;

    // Midnight at the start of this date.
    [[nodiscard]] DateTime Date() const;
    [[nodiscard]] DateTime AddDays(std::int64_t days) const { return Add(TimeSpan::FromDays(days)); }
    [[nodiscard]] DateTime AddSeconds(std::int64_t seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    [[nodiscard]] DateTime Add(TimeSpan span) const;

    [[nodiscard]] friend TimeSpan operator-(DateTime later, DateTime earlier)
    {
        return TimeSpan::FromMicroseconds(later.microseconds_ - earlier.microseconds_);
    }
    [[nodiscard]] friend DateTime operator+(DateTime time, TimeSpan span) { return time.Add(span); }
    [[nodiscard]] friend DateTime operator-(DateTime time, TimeSpan span) { return time.Add(-span); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // Microseconds since MinValue.
    [[nodiscard]] constexpr std::int64_t microsecondsSinceMin() const { return microseconds_; }

private:
    static constexpr std::int64_t kMaxMicroseconds = 3'652'059 * TimeSpan::kMicrosecondsPerDay - 1;
    constexpr explicit DateTime(std::int64_t microseconds) : microseconds_(microseconds) {}

    struct CivilDate {
        int year;
        int month;
        int day;
    };
    [[nodiscard]] CivilDate Civil() const;
    [[nodiscard]] std::int64_t microsecondsOfDay() const { return microseconds_ % TimeSpan::kMicrosecondsPerDay; }

    std::int64_t microseconds_ = 0;
};

} // namespace engine
