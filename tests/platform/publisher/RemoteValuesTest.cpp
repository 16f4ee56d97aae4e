/*
 * Checks how remote values are taken from parsed JSON and read back as integers or floats. A read
 * gives a value or nothing, so a caller can tell an absent key from a real number. Absent keys are
 * silent, while unusable values are logged with the source name and key. The last suite feeds in
 * enormous or deeply nested values and checks that the good entries survive and the log lines stay
 * short.
 */
#include "platform/publisher/RemoteValues.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/OutsideJson.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogType;

// One answer shared by the read tests, with a key for each kind of entry: whole numbers, a
// fraction, texts with and without a number, and values of the wrong type or size.
const nlohmann::json kAnswer = nlohmann::json::parse(R"({
    "InterstitialsLevels": 4,
    "InterstitialsTimer": 25.5,
    "NewUI": "1",
    "Ratio": "0.75",
    "Broken": "soon",
    "Flag": true,
    "Nested": {"a": 1},
    "Huge": 5000000000,
    "Negative": -3
})");

struct IntCase {
    const char* key;
    std::optional<std::int32_t> expected;
    bool logsKey;
};

class RemoteValuesIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RemoteValuesIntTest, AnIntegerReadGivesTheServerNumberOrNothingAndNamesTheFileAndKeyOfABadOne)
{
    // Cleared before FromJson as well as the read, so a complaint counts whichever of the two
    // makes it.
    Log::ClearRecent();
    const RemoteValues values = RemoteValues::FromJson(kAnswer, "answer.json");
    const IntCase& c = GetParam();
    EXPECT_EQ(values.Int(c.key), c.expected) << c.key;
    const bool logged = Log::Contains(LogType::Error, std::string("answer.json: remote value '") + c.key + "'");
    EXPECT_EQ(logged, c.logsKey) << c.key;
}

// A fraction is refused, not rounded: 25.5 gives nothing. Huge is 5000000000, above the 32-bit
// limit of 2147483647, and must not wrap round.
INSTANTIATE_TEST_SUITE_P(Table, RemoteValuesIntTest,
                         ::testing::Values(IntCase{"InterstitialsLevels", 4, false},
                                           IntCase{"Negative", -3, false},
                                           IntCase{"NewUI", 1, false},          // a text holding a number
                                           IntCase{"Absent", std::nullopt, false},
                                           IntCase{"InterstitialsTimer", std::nullopt, true}, // a fraction
                                           IntCase{"Huge", std::nullopt, true},              // beyond 32 bits
                                           IntCase{"Broken", std::nullopt, true},            // not a number
                                           IntCase{"Flag", std::nullopt, true},
                                           IntCase{"Nested", std::nullopt, true}));

TEST(RemoteValuesTest, AFloatReadTakesWholeNumbersAndNumericTextsToo)
{
    const RemoteValues values = RemoteValues::FromJson(kAnswer, "answer.json");
    // Exact comparison works here because 25.5, 4 and 0.75 have exact binary forms.
    EXPECT_EQ(values.Float("InterstitialsTimer"), 25.5f);
    EXPECT_EQ(values.Float("InterstitialsLevels"), 4.0f);
    EXPECT_EQ(values.Float("Ratio"), 0.75f);
    EXPECT_EQ(values.Float("Broken"), std::nullopt);
    EXPECT_EQ(values.Float("Absent"), std::nullopt);
}

TEST(RemoteValuesTest, ValuesThatAreNotAnObjectGiveNoValuesAndAreLogged)
{
    Log::ClearRecent();
    // An array in place of the object is refused as a whole, so none of its elements are counted.
    const RemoteValues values = RemoteValues::FromJson(nlohmann::json::array({1, 2}), "answer.json");
    EXPECT_EQ(values.Count(), 0u);
    EXPECT_TRUE(Log::Contains(LogType::Error, "answer.json: 'values' must be an object"));
}

struct BadValues {
    const char* name;
    // A plain function pointer, so the huge value is built inside the test that needs it and not
    // when the cases are registered.
    nlohmann::json (*make)();
    std::size_t kept; // the good entries next to the bad ones
};

// Keeps the test output to the case name.
void PrintTo(const BadValues& c, std::ostream* out) { *out << c.name; }

class RemoteValuesBadTest : public ::testing::TestWithParam<BadValues> {};

// A value that nests without end or runs to megabytes is logged by its kind and a prefix; writing
// it whole once overflowed the stack and made one line of the whole value.
TEST_P(RemoteValuesBadTest, ABadValueIsLoggedShortlyAndTheOthersAreKept)
{
    Log::ClearRecent();
    const BadValues& c = GetParam();
    const RemoteValues values = RemoteValues::FromJson(c.make(), "answer.json");
    EXPECT_EQ(values.Count(), c.kept);
    EXPECT_TRUE(Log::Contains(LogType::Error, "answer.json: "));
    // Holds for the longest message logged, whether the size comes from the value or from the key.
    EXPECT_LT(testing::LongestLogMessage(), testing::kLongestFairLogMessage);
}

nlohmann::json WithEntry(std::string key, nlohmann::json value)
{
    // The nested braces make an object with the entry "Good": 1, not an array.
    nlohmann::json values = {{"Good", 1}};
    // Moved, not copied: copying a JSON value goes down through its levels by recursion, and the
    // deep cases have 100,000 of them.
    values[std::move(key)] = std::move(value);
    return values;
}

// When the values as a whole are bad nothing is kept; when one entry is bad the count of 1 is
// "Good". In the last case the key is huge and true is not a number, so the message has to shorten
// the key.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValuesBadTest,
    ::testing::Values(BadValues{"deep arrays as the values", [] { return testing::NestedArrays(100000); }, 0},
                      BadValues{"a huge text as the values", [] { return nlohmann::json(testing::HugeText()); }, 0},
                      BadValues{"deep arrays as an entry", [] { return WithEntry("Deep", testing::NestedArrays(100000)); }, 1},
                      BadValues{"a huge text as an entry", [] { return WithEntry("Long", testing::HugeText()); }, 1},
                      BadValues{"a huge key", [] { return WithEntry(testing::HugeText(), true); }, 1}));

} // namespace
} // namespace platform
