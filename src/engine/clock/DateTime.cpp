/*
 * Converts between calendar parts and a single count of microseconds since 0001-01-01. FromParts
 * checks the parts and builds the count; the getters derive their part from it on every call, the
 * date ones through Civil. The count stays between 0 and the maximum, so plain division and
 * remainder are enough to split it.
 */
#include "engine/clock/DateTime.h"

#include <algorithm>

namespace engine {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, which puts the leap day last: 29 February 2024 belongs to year
    // 2023 here.
    year -= month <= 2 ? 1 : 0;
    // Rounds down for negative years too, so yearOfEra stays within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Gives the days before each month counted from March: 0 for March, 31 for April, 61 for May.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Comes to -719162, the shift between the 1970-based day numbers and this class's day 0.
constexpr std::int64_t kDaysFrom1970ToMin = DaysFromCivil(1, 1, 1);

constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int DaysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int microsecond)
{
    // The month test must precede DaysInMonth, which indexes its table with month - 1.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || microsecond < 0 || microsecond > 999'999)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDaysFrom1970ToMin;
    const std::int64_t seconds = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    return DateTime(days * TimeSpan::kMicrosecondsPerDay + seconds * TimeSpan::kMicrosecondsPerSecond + microsecond);
}

// Undoes DaysFromCivil. For 29 February 2024, dayOfEra is 8765, yearOfEra 23 and dayOfYear 365;
// shiftedMonth 11 then gives month 2, day 29, and the year goes up by one to 2024.
DateTime::CivilDate DateTime::Civil() const
{
    const std::int64_t days = microseconds_ / TimeSpan::kMicrosecondsPerDay + kDaysFrom1970ToMin + 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // The corrections take out leap days before dividing, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int DateTime::year() const { return Civil().year; }
int DateTime::month() const { return Civil().month; }
int DateTime::day() const { return Civil().day; }
int DateTime::hour() const { return static_cast<int>(microsecondsOfDay() / TimeSpan::kMicrosecondsPerHour); }
int DateTime::minute() const { return static_cast<int>(microsecondsOfDay() / (60 * TimeSpan::kMicrosecondsPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(microsecondsOfDay() / TimeSpan::kMicrosecondsPerSecond % 60); }
int DateTime::microsecond() const { return static_cast<int>(microseconds_ % TimeSpan::kMicrosecondsPerSecond); }

DateTime DateTime::Date() const { return DateTime(microseconds_ - microsecondsOfDay()); }

DateTime DateTime::Add(TimeSpan span) const
{
    // Both values are far inside the 64-bit range, so the sum cannot overflow before clamping.
    const std::int64_t sum = microseconds_ + std::clamp(span.totalMicroseconds(), -2 * kMaxMicroseconds, 2 * kMaxMicroseconds);
    // Because of the clamp, adding a span and subtracting it again need not return the starting
    // value near either end.
    return DateTime(std::clamp<std::int64_t>(sum, 0, kMaxMicroseconds));
}

} // namespace engine
