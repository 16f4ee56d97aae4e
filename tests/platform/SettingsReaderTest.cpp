/*
 * Checks that SettingsReader turns outside JSON into settings without crashing, wrapping numbers
 * or flooding the log. There are two stages. ReadFile takes a path and gives a document, or
 * nothing plus an error; a reader built on a parsed object then copies values into variables that
 * already hold their defaults. A refused value leaves its default in place and logs an error
 * naming the key, and Finish reports keys that nobody asked for. Tables of parameters supply the
 * edge cases.
 */
#include "platform/SettingsReader.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/OutsideJson.h"
#include "platform/TempDir.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogType;

// One unusable file: its file name, which also labels the case, its content, and a piece of the
// error it must cause.
struct RefusedFile {
    const char* name;
    std::string text;
    const char* complaint;
};

// Keeps failure output to the name, since one case holds more than a megabyte of text.
void PrintTo(const RefusedFile& c, std::ostream* out) { *out << c.name; }

class SettingsReaderFileTest : public ::testing::TestWithParam<RefusedFile> {
protected:
    // Clears messages left by earlier tests, which would otherwise count in the Contains and
    // length checks.
    void SetUp() override { Log::ClearRecent(); }
    testing::TempDir dir;
};

// What the settings a run reads must never do: end the process, or take the memory of the start.
TEST_P(SettingsReaderFileTest, AFileThatIsNotUsableSettingsIsLoggedByNameAndGivesNothing)
{
    const RefusedFile& c = GetParam();
    const auto file = dir.Write(c.name, c.text);
    EXPECT_EQ(SettingsReader::ReadFile(file, "Test settings"), std::nullopt);
    // The message must name both the kind of settings and the full path, so that a user can find
    // the file.
    EXPECT_TRUE(Log::Contains(LogType::Error, std::string("Test settings '") + file.string() + "'")) << testing::LastLogMessage();
    EXPECT_TRUE(Log::Contains(LogType::Error, c.complaint)) << testing::LastLogMessage();
    EXPECT_LT(testing::LongestLogMessage(), testing::kLongestFairLogMessage);
}

std::string Padded(std::string document, std::size_t bytes)
{
    // Trailing spaces are whitespace in JSON, so padding changes the size and not the meaning.
    // `bytes` must be at least the document's length, or resize would cut it off.
    document.resize(bytes, ' ');
    return document;
}

// The oversized file is valid JSON at 1048577 bytes, one over the limit, so its size is the sole
// ground for refusal. 1e309 lies beyond the largest double, about 1.8e308. The deep arrays sit
// under a key, so the depth limit must apply below the top level too.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsReaderFileTest,
    ::testing::Values(RefusedFile{"overflow.json", R"({"seed": 1e309})", "number overflow"},
                      RefusedFile{"negative-overflow.json", R"({"banner": {"fillRate": -1e309}})", "number overflow"},
                      RefusedFile{"deep.json", "{\"values\": " + std::string(200, '[') + std::string(200, ']') + "}", "nested deeper than"},
                      RefusedFile{"syntax.json", R"({"seed": )", "syntax error"},
                      RefusedFile{"encoding.json", "{\"name\": \"\xff\"}", "not valid JSON"},
                      RefusedFile{"big.json", Padded(R"({"seed": 2})", SettingsReader::kMaxFileBytes + 1), "over the limit of 1048576 bytes"}));

TEST(SettingsReaderTest, AnEndlessDeviceIsRefusedInsteadOfReadToTheEnd)
{
    Log::ClearRecent();
    // Reading this device never reaches an end, so the kind of file has to be checked before its
    // content is read.
    EXPECT_EQ(SettingsReader::ReadFile("/dev/zero", "Test settings"), std::nullopt);
    EXPECT_TRUE(Log::Contains(LogType::Error, "Test settings '/dev/zero': is not a regular file"));
}

TEST(SettingsReaderTest, AFileOfExactlyTheCapIsRead)
{
    testing::TempDir dir;
    // At 1048576 bytes the file is exactly at the cap, which is inclusive. Together with the case
    // one byte larger, this pins the boundary.
    const auto document = SettingsReader::ReadFile(dir.Write("full.json", Padded(R"({"seed": 2})", SettingsReader::kMaxFileBytes)), "Test settings");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ((*document)["seed"], 2);
}

// `text` is the number as written in the JSON, and `min` and `max` are the inclusive range passed
// to the reader.
struct IntCase {
    const char* text;
    int min;
    int max;
    std::optional<int> loaded; // nothing: refused, the default stays
};

void PrintTo(const IntCase& c, std::ostream* out) { *out << c.text << " in " << c.min << ".." << c.max; }

class SettingsReaderIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(SettingsReaderIntTest, AWholeNumberSettingLoadsOnlyAnIntegerInItsRangeAndNeverAWrappedOne)
{
    Log::ClearRecent();
    const IntCase& c = GetParam();
    // The number is pasted in as text so that the parser picks its type as it would for a file:
    // unsigned, signed or floating point.
    const nlohmann::json object = nlohmann::json::parse(std::string(R"({"count": )") + c.text + "}");
    // No row loads a 3, so a value that was wrongly left at the default cannot pass for a loaded
    // one.
    constexpr int kDefault = 3;
    int value = kDefault;
    SettingsReader(object, "settings.json", "").Int("count", value, c.min, c.max);
    EXPECT_EQ(value, c.loaded.value_or(kDefault));
    // Compares in both directions: a refused number must log the error, and an accepted one must
    // not.
    EXPECT_EQ(Log::Contains(LogType::Error, "settings.json: 'count' must be a whole number from"), !c.loaded.has_value());
}

// The large numbers are chosen to look acceptable after a careless cast. 9223372036854775808 is
// 2^63, whose low 32 bits are zero, so cutting it to an int would give 0. 2147483648 is one above
// INT_MAX, while both int limits themselves must load. The last row, 0 in the range 0..0, shows
// that both bounds belong to the range.
INSTANTIATE_TEST_SUITE_P(Table, SettingsReaderIntTest,
                         ::testing::Values(IntCase{"18446744073709551615", -5, 5, std::nullopt}, // -1 when read as signed
                                           IntCase{"18446744073709551615", INT_MIN, INT_MAX, std::nullopt},
                                           IntCase{"9223372036854775808", INT_MIN, INT_MAX, std::nullopt},
                                           IntCase{"-9223372036854775808", INT_MIN, INT_MAX, std::nullopt},
                                           IntCase{"4294967295", INT_MIN, INT_MAX, std::nullopt}, // -1 as 32 bits
                                           IntCase{"2147483648", INT_MIN, INT_MAX, std::nullopt},
                                           IntCase{"1e10", INT_MIN, INT_MAX, std::nullopt},
                                           IntCase{"2.5", INT_MIN, INT_MAX, std::nullopt},
                                           IntCase{"6", -5, 5, std::nullopt},
                                           IntCase{"2147483647", INT_MIN, INT_MAX, INT_MAX},
                                           IntCase{"-2147483648", INT_MIN, INT_MAX, INT_MIN},
                                           IntCase{"-3", -5, 5, -3},
                                           IntCase{"0", 0, 0, 0}));

// `make` is a function pointer, so the table stays small and a large value is built when its test
// runs, not when the tests are registered.
struct BadValue {
    const char* name;
    nlohmann::json (*make)();
    const char* described;
};

void PrintTo(const BadValue& c, std::ostream* out) { *out << c.name; }

class SettingsReaderBadValueTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(SettingsReaderBadValueTest, AValueOfTheWrongKindIsLoggedByItsKindAndAShortPrefixNeverWhole)
{
    Log::ClearRecent();
    const BadValue& c = GetParam();
    // Assigned, not listed: a braced list would copy the values, and a deep copy recurses.
    nlohmann::json object;
    // The same bad value goes under four keys, one for each kind of read below, and make() is
    // called anew each time so that the result is moved in.
    for (const char* key : {"flag", "count", "rate", "part"})
        object[key] = c.make();
    SettingsReader reader(object, "settings.json", "");
    // These defaults lie within the ranges passed below and must survive the refused reads
    // unchanged.
    bool flag = true;
    int count = 1;
    double rate = 0.5;
    reader.Bool("flag", flag);
    reader.Int("count", count, 0, 10);
    reader.Number("rate", rate, 0, 1);
    EXPECT_EQ(reader.Object("part"), std::nullopt);
    reader.Finish();

    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(rate, 0.5);
    // Each of the four reads must complain about its own key; one shared message would not do.
    for (const char* key : {"'flag'", "'count'", "'rate'", "'part'"})
        EXPECT_TRUE(Log::Contains(LogType::Error, std::string("settings.json: ") + key)) << key;
    EXPECT_TRUE(Log::Contains(LogType::Error, c.described));
    EXPECT_LT(testing::LongestLogMessage(), testing::kLongestFairLogMessage);
}

// The 100000 nested arrays are described as "1 items" because the outermost holds a single
// element: the description looks at the top level and does not descend.
INSTANTIATE_TEST_SUITE_P(Table, SettingsReaderBadValueTest,
                         ::testing::Values(BadValue{"huge text", [] { return nlohmann::json(testing::HugeText()); }, "characters"},
                                           BadValue{"deep arrays", [] { return testing::NestedArrays(100000); }, "an array of 1 items"},
                                           BadValue{"wide array", [] { return nlohmann::json(std::vector<int>(1000000, 7)); }, "an array of 1000000 items"}));

TEST(SettingsReaderTest, AnUnknownKeyTooLongToPrintIsDescribedInsteadOfWrittenWhole)
{
    Log::ClearRecent();
    // Two pairs that each start with a string become a JSON object here, with the 10 MiB text as a
    // key, not as a value.
    const nlohmann::json object = {{testing::HugeText(), 1}, {"typo", 2}};
    // Nothing is read before Finish, so both keys count as unknown. The short one is printed with
    // its path, "root" plus "typo", and the huge one is described instead.
    SettingsReader(object, "settings.json", "root").Finish();
    EXPECT_TRUE(Log::Contains(LogType::Warning, "settings.json: unknown key 'root.typo' ignored"));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "settings.json: unknown key (a text"));
    EXPECT_LT(testing::LongestLogMessage(), testing::kLongestFairLogMessage);
}

} // namespace
} // namespace platform
