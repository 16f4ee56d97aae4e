/*
 * Checks the two fixed text forms of a date, month first with slashes and year first with dashes,
 * in both directions. Parsing is strict: text that differs from the form in width, separators,
 * surrounding spaces or calendar validity gives an empty optional. ParseLocalOrEarliest builds on
 * the local form and returns MinValue where a plain parse gives nothing. Both forms stop at whole
 * seconds, so a written date reads back without its fraction.
 */
#include <gtest/gtest.h>

#include "engine/clock/DateTimeText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// An invalid date in the test data throws from value() and so fails the test at that point.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int microsecond = 0)
{
    return DateTime::FromParts(year, month, day, hour, minute, second, microsecond).value();
}

TEST(DateTimeText, TheInvariantAndLocalFormsAreWrittenWithFixedWidthFieldsAndReadBack)
{
    struct Case {
        DateTime time;
        const char* invariant;
        const char* local;
    };
    // Small years and single-digit months, days and hours show the zero padding; 11/12 would
    // reveal a swap of month and day.
    const Case cases[] = {
        {At(2024, 2, 29, 23, 5, 9), "02/29/2024 23:05:09", "2024-02-29 23:05:09"},
        {At(1, 1, 1), "01/01/0001 00:00:00", "0001-01-01 00:00:00"},
        {At(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59", "9999-12-31 23:59:59"},
        {At(2023, 7, 4, 0, 0, 0), "07/04/2023 00:00:00", "2023-07-04 00:00:00"},
        {At(2023, 11, 12, 13, 14, 15), "11/12/2023 13:14:15", "2023-11-12 13:14:15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeText::Invariant(c.time), c.invariant);
        EXPECT_EQ(DateTimeText::ParseInvariant(c.invariant), c.time) << c.invariant;
        EXPECT_EQ(DateTimeText::Local(c.time), c.local);
        EXPECT_EQ(DateTimeText::ParseLocal(c.local), c.time) << c.local;
    }
}

TEST(DateTimeText, WritingDropsTheFractionOfASecond)
{
    // Rounding to the nearest second would give 08:30:16 here.
    const DateTime time = At(2024, 6, 1, 8, 30, 15, 999'999);
    EXPECT_EQ(DateTimeText::Invariant(time), "06/01/2024 08:30:15");
    EXPECT_EQ(DateTimeText::ParseInvariant(DateTimeText::Invariant(time)), At(2024, 6, 1, 8, 30, 15));
}

TEST(DateTimeText, TextsNotExactlyOfTheInvariantFormGiveNoDate)
{
    // Some texts are only one character off: a letter O in place of a zero, a space at either end,
    // a plus sign for a digit. The last ends in a byte above 0x7F, which is negative where char is
    // signed and must not be taken for a digit.
    for (const char* text : {"", "garbage", "02/29/2023 10:00:00", "13/01/2024 10:00:00", "00/10/2024 10:00:00", "01/32/2024 10:00:00",
                             "2/3/2024 10:00:00", "02/03/2024 24:00:00", "02/03/2024 10:60:00", "02/03/2024 10:00:60",
                             "02/03/0000 10:00:00", "02/03/2024 10:00", "02/03/2024 10:00:00 ", " 02/03/2024 10:00:00",
                             "02-03-2024 10:00:00", "02/03/2024T10:00:00", "02/03/2024 1O:00:00", "02/03/2024 10:00:00 PM",
                             "+2/03/2024 10:00:00", "2024-02-03 10:00:00", "02/03/2024 10:00:0\xd9"})
        EXPECT_FALSE(DateTimeText::ParseInvariant(text).has_value()) << "'" << text << "'";
}

TEST(DateTimeText, TextsNotExactlyOfTheLocalFormGiveNoDate)
{
    for (const char* text : {"", "2024-02-30 10:00:00", "2024-2-03 10:00:00", "2024-02-03", "02/03/2024 10:00:00", "2024-02-03T10:00:00",
                             "2024-02-03 10:00:00Z", "0000-01-01 00:00:00", "-024-02-03 10:00:00"})
        EXPECT_FALSE(DateTimeText::ParseLocal(text).has_value()) << "'" << text << "'";
}

TEST(DateTimeText, AnUnreadableLocalDateFallsBackToTheEarliestDateAndNamesItsSource)
{
    Log::ClearRecent();
    EXPECT_EQ(DateTimeText::ParseLocalOrEarliest("2024-06-01 08:30:15", "LastDailyRewardDate"), At(2024, 6, 1, 8, 30, 15));
    EXPECT_EQ(DateTimeText::ParseLocalOrEarliest("", "LastDailyRewardDate"), DateTime::MinValue());
    // This check comes before the malformed text, since the two calls above must log nothing. The
    // next call must log a warning with both the source name and the rejected text.
    EXPECT_TRUE(Log::Recent().empty());

    EXPECT_EQ(DateTimeText::ParseLocalOrEarliest("6/1/2024 8:30 AM", "LastDailyRewardDate"), DateTime::MinValue());
    EXPECT_TRUE(Log::Contains(LogType::Warning, "LastDailyRewardDate"));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "6/1/2024 8:30 AM"));
}

TEST(DateTimeText, HourMinuteIsTwentyFourHourWithTwoDigits)
{
    // The 59 seconds are dropped, not rounded up to 14:06.
    EXPECT_EQ(DateTimeText::HourMinute(At(2024, 1, 1, 14, 5, 59)), "14:05");
    EXPECT_EQ(DateTimeText::HourMinute(At(2024, 1, 1, 0, 0, 0)), "00:00");
    EXPECT_EQ(DateTimeText::HourMinute(At(2024, 1, 1, 9, 7, 0)), "09:07");
}

} // namespace
} // namespace engine
