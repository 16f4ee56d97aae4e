/*
 * Checks the filling of numbered placeholders and the conversion of numbers to text. Format puts
 * each argument where its index stands in braces, and a pattern that cannot be filled comes back
 * unchanged with a logged error, so a caller still has text to show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/clock/TextFormat.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(TextFormat, PositionalPlaceholdersTakeTheirArgumentsByNumber)
{
    EXPECT_EQ(TextFormat::Format("x{0}", 3), "x3");
    EXPECT_EQ(TextFormat::Format("{0}%", 25), "25%");
    EXPECT_EQ(TextFormat::Format("GET {0}", 150), "GET 150");
    EXPECT_EQ(TextFormat::Format("MBTK-{0}:{1}", 10.0f, 20.0f), "MBTK-10:20");
    // An index may come out of order or more than once.
    EXPECT_EQ(TextFormat::Format("{1} before {0}, {1} again", "a", "b"), "b before a, b again");
    EXPECT_EQ(TextFormat::Format("Description = {0}. ErrorCode = {1}. Code = {2} ", "timeout", 508, -1),
              "Description = timeout. ErrorCode = 508. Code = -1 ");
}

TEST(TextFormat, APatternThatDoesNotFitItsArgumentsIsLoggedAndReturnedAsItIs)
{
    Log::ClearRecent();
    // One argument means that only index 0 exists, so {2} has nothing to take.
    EXPECT_EQ(TextFormat::Format("Level {2}", 5), "Level {2}");
    EXPECT_EQ(TextFormat::Format("Unclosed {0", 5), "Unclosed {0");
    EXPECT_TRUE(Log::Contains(LogType::Error, "Level {2}"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "Unclosed {0"));
}

TEST(TextFormat, NumbersAreTheShortestRoundTripTextWithADot)
{
    struct Case {
        float value;
        const char* text;
    };
    // A third needs eight digits to read back as the same float, while 0.1 needs one. Negative
    // zero loses its sign.
    for (const Case& c : {Case{10.0f, "10"}, Case{0.5f, "0.5"}, Case{-2.25f, "-2.25"}, Case{0.1f, "0.1"}, Case{-0.0f, "0"}, Case{0.0f, "0"},
                          Case{1.0f / 3.0f, "0.33333334"}, Case{1234567.0f, "1234567"}, Case{16777216.0f, "16777216"}, Case{1e20f, "1e+20"},
                          Case{std::numeric_limits<float>::infinity(), "Infinity"}, Case{-std::numeric_limits<float>::infinity(), "-Infinity"},
                          Case{std::nanf(""), "NaN"}})
        EXPECT_EQ(TextFormat::Number(c.value), c.text) << c.value;
    // Every finite text reads back as the same float.
    for (float value : {0.1f, 1.0f / 3.0f, 123.456f, 7e-8f, 3.4e38f})
        EXPECT_EQ(std::stof(TextFormat::Number(value)), value);
    EXPECT_EQ(TextFormat::Number(0.1), "0.1");
    // This value does not fit in 32 bits, so it shows that the full 64-bit integer is written.
    EXPECT_EQ(TextFormat::Number(std::int64_t{-9'000'000'000}), "-9000000000");
}

} // namespace
} // namespace engine
