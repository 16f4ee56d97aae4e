/*
 * Checks calendar dates with microsecond precision: building them from parts, shifting them,
 * cutting them to midnight and subtracting them. FromParts returns an optional that is empty for
 * impossible parts, while arithmetic beyond the supported years 1 to 9999 stops at MinValue or
 * MaxValue instead. Most tests build their dates through At, which reports parts that give no
 * date.
 */
#include <gtest/gtest.h>

#include "engine/clock/DateTime.h"

namespace engine {
namespace {

// Invalid parts fail the test but do not end it: MinValue stands in for the date so that the
// remaining checks still run. An ASSERT is not possible here, because it needs a function that
// returns void.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int microsecond = 0)
{
    const auto time = DateTime::FromParts(year, month, day, hour, minute, second, microsecond);
    EXPECT_TRUE(time.has_value()) << year << "-" << month << "-" << day;
    return time.value_or(DateTime::MinValue());
}

TEST(DateTime, PartsComeBackAsGivenAcrossTheWholeRange)
{
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // The cases sit on both sides of 1970, on the first and last days of the range, on the leap
    // day of 2000 and just after February in 2100, which has no leap day.
    for (const Case& c : {Case{1, 1, 1, 0, 0, 0}, Case{1969, 12, 31, 23, 59, 59}, Case{1970, 1, 1, 0, 0, 0}, Case{2000, 2, 29, 12, 30, 45},
                          Case{2024, 12, 31, 7, 8, 9}, Case{2100, 3, 1, 0, 0, 1}, Case{9999, 12, 31, 23, 59, 59}}) {
        const DateTime time = At(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(time.year(), c.year);
        EXPECT_EQ(time.month(), c.month);
        EXPECT_EQ(time.day(), c.day);
        EXPECT_EQ(time.hour(), c.hour);
        EXPECT_EQ(time.minute(), c.minute);
        EXPECT_EQ(time.second(), c.second);
    }
    EXPECT_EQ(At(1, 1, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime(), DateTime::MinValue());
}

TEST(DateTime, PartsOutsideTheCalendarGiveNoDate)
{
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each case breaks one rule. 1900 divides by 100 but not by 400, so it has no 29 February,
    // unlike 2000 above.
    for (const Case& c : {Case{0, 1, 1, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0}, Case{2024, 0, 1, 0, 0, 0}, Case{2024, 13, 1, 0, 0, 0},
                          Case{2023, 2, 29, 0, 0, 0}, Case{1900, 2, 29, 0, 0, 0}, Case{2024, 4, 31, 0, 0, 0}, Case{2024, 1, 0, 0, 0, 0},
                          Case{2024, 1, 1, 24, 0, 0}, Case{2024, 1, 1, 0, 60, 0}, Case{2024, 1, 1, 0, 0, 60}, Case{2024, 1, 1, -1, 0, 0}})
        EXPECT_FALSE(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second).has_value())
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
}

TEST(DateTime, DaysAreAddedAndTakenAcrossMonthYearAndLeapDays)
{
    EXPECT_EQ(At(2024, 2, 28, 10, 0, 0).AddDays(1), At(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(At(2023, 2, 28, 10, 0, 0).AddDays(1), At(2023, 3, 1, 10, 0, 0));
    EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddDays(1), At(2024, 1, 1, 23, 59, 59));
    EXPECT_EQ(At(2024, 3, 1, 6, 0, 0).AddDays(-2), At(2024, 2, 28, 6, 0, 0));
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(-1), At(2023, 12, 31, 23, 59, 59));
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange)
{
    EXPECT_EQ(DateTime::MinValue().AddDays(-2), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // INT64_MAX microseconds are about 292,000 years, far more than the range holds, so the sum
    // must be clamped and not wrap around.
    EXPECT_EQ(DateTime::MinValue().Add(TimeSpan::FromMicroseconds(INT64_MAX)), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().Add(TimeSpan::FromMicroseconds(INT64_MIN + 1)), DateTime::MinValue());
    // The earliest date plus one day is an ordinary date, as the daily reward's first test needs.
    EXPECT_EQ(DateTime::MinValue().AddDays(1), At(1, 1, 2));
}

TEST(DateTime, MidnightIsTheStartOfTheSameDate)
{
    EXPECT_EQ(At(2024, 5, 6, 23, 59, 59, 999'999).Date(), At(2024, 5, 6));
    EXPECT_EQ(At(2024, 5, 6).Date(), At(2024, 5, 6));
    // A gift at 23:59 counts as today until midnight has passed: exactly 24 h at 00:00:00.
    const DateTime given = At(2024, 5, 6, 23, 59, 0);
    EXPECT_EQ((At(2024, 5, 7, 0, 0, 0) - given.Date()).totalHours(), 24.0);
    EXPECT_GT((At(2024, 5, 7, 0, 0, 1) - given.Date()).totalHours(), 24.0);
}

TEST(DateTime, DifferencesAreWholeSecondsInSixtyFourBitsWithTheFractionDroppedTowardsZero)
{
    const DateTime start = At(2024, 1, 1, 12, 0, 0);
    EXPECT_EQ((start.AddSeconds(300) - start).wholeSeconds(), 300);
    EXPECT_EQ((At(2024, 1, 1, 12, 4, 59, 999'999) - start).wholeSeconds(), 299);
    // The difference is -1.5 s. Dropping the fraction towards zero gives -1, where rounding down
    // would give -2.
    EXPECT_EQ((start - At(2024, 1, 1, 12, 0, 1, 500'000)).wholeSeconds(), -1);
    EXPECT_EQ((start - start.AddDays(1)).totalHours(), -24.0);
    // Far more seconds than 32 bits hold.
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).wholeSeconds(), 315'537'897'599);
    EXPECT_EQ((DateTime::MinValue() - DateTime::MaxValue()).wholeSeconds(), -315'537'897'599);
}

} // namespace
} // namespace engine
