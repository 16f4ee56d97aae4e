/*
 * Holds a signed duration as one 64-bit count of microseconds. The factories multiply a whole
 * number of units into that count, and the accessors divide it back out. DateTime uses the same
 * constants to split its own count into days and times of day.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A signed length of time with microsecond resolution, as the difference of two DateTimes.
class TimeSpan {
public:
    static constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
    static constexpr std::int64_t kMicrosecondsPerHour = 3'600 * kMicrosecondsPerSecond;
    static constexpr std::int64_t kMicrosecondsPerDay = 24 * kMicrosecondsPerHour;

    constexpr TimeSpan() = default;
    // The constructor is private and explicit, so callers outside the class must name the unit
    // through one of these factories.
    [[nodiscard]] static constexpr TimeSpan FromMicroseconds(std::int64_t microseconds) { return TimeSpan(microseconds); }
    [[nodiscard]] static constexpr TimeSpan FromSeconds(std::int64_t seconds) { return TimeSpan(seconds * kMicrosecondsPerSecond); }
    [[nodiscard]] static constexpr TimeSpan FromHours(std::int64_t hours) { return TimeSpan(hours * kMicrosecondsPerHour); }
    [[nodiscard]] static constexpr TimeSpan FromDays(std::int64_t days) { return TimeSpan(days * kMicrosecondsPerDay); }

    // Whole seconds with the fraction dropped towards zero: -1.5 s gives -1.
    [[nodiscard]] constexpr std::int64_t wholeSeconds() const { return microseconds_ / kMicrosecondsPerSecond; }
    // The cast to double comes before the division, so fractions survive: 90 minutes gives 1.5 in
    // totalHours, and -1.5 s stays -1.5 here.
    [[nodiscard]] constexpr double totalSeconds() const { return static_cast<double>(microseconds_) / kMicrosecondsPerSecond; }
    [[nodiscard]] constexpr double totalHours() const { return static_cast<double>(microseconds_) / kMicrosecondsPerHour; }
    [[nodiscard]] constexpr double totalDays() const { return static_cast<double>(microseconds_) / kMicrosecondsPerDay; }
    [[nodiscard]] constexpr std::int64_t totalMicroseconds() const { return microseconds_; }

    // Compares the signed counts, so -2 s orders before 1 s.
    constexpr auto operator<=>(const TimeSpan&) const = default;
    [[nodiscard]] constexpr TimeSpan operator-() const { return TimeSpan(-microseconds_); }

private:
    constexpr explicit TimeSpan(std::int64_t microseconds) : microseconds_(microseconds) {}
    std::int64_t microseconds_ = 0;
};

} // namespace engine
