/*
 * Checks that EventJournal reads and writes its line-based JSON file even when some of the content
 * is bad. Most cases write the raw file themselves and read it back through NamesReadBack, which
 * turns a line into "number:name", so that skipped lines show up as gaps in the numbers. The last
 * test writes through Append instead. The log is inspected too, because a refused line must be
 * reported briefly.
 */
#include "platform/EventJournal.h"

#include <fstream>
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

class EventJournalTest : public ::testing::Test {
protected:
    // The recent log is shared between tests, so an older message could otherwise satisfy a
    // Contains check or raise the longest length.
    void SetUp() override { Log::ClearRecent(); }

    // The names of the "name" fields of the lines read back, with their line numbers.
    std::vector<std::string> NamesReadBack() const
    {
        std::vector<std::string> names;
        EventJournal::ReadLines(file, [&names](int number, const nlohmann::json& line) {
            // An object without a "name" gives "?" instead of an exception.
            names.push_back(std::to_string(number) + ":" + line.value("name", std::string("?")));
        });
        return names;
    }

    // Must stay declared before `file`, whose initializer uses this path: members are initialized
    // in declaration order.
    testing::TempDir dir;
    std::filesystem::path file = dir.path() / EventJournal::kFileName;
};

struct BrokenLine {
    const char* name;
    std::string text;
    const char* complaint;
};

// GoogleTest picks this up when it prints a parameter. Without it, a failure could dump the text,
// which in one case is over 64 KiB.
void PrintTo(const BrokenLine& c, std::ostream* out) { *out << c.name; }

class EventJournalBrokenLineTest : public EventJournalTest, public ::testing::WithParamInterface<BrokenLine> {};

TEST_P(EventJournalBrokenLineTest, ABrokenLineIsLoggedWithFileAndNumberAndTheLinesAroundItAreRead)
{
    const BrokenLine& c = GetParam();
    std::ofstream(file, std::ios::binary) << R"({"name": "before"})" "\n" << c.text << "\n" R"({"name": "after"})" "\n";
    EXPECT_EQ(NamesReadBack(), (std::vector<std::string>{"1:before", "3:after"}));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "analytics.jsonl' line 2")) << testing::LastLogMessage();
    EXPECT_TRUE(Log::Contains(LogType::Warning, c.complaint)) << testing::LastLogMessage();
    EXPECT_LT(testing::LongestLogMessage(), testing::kLongestFairLogMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventJournalBrokenLineTest,
    ::testing::Values(BrokenLine{"cut short", R"({"name": "bro)", "not valid JSON"},
                      BrokenLine{"a number beyond a double", R"({"name": "x", "realTime": 1e309})", "number overflow"},
                      BrokenLine{"nested too deep", std::string(200, '[') + std::string(200, ']'), "nested deeper than"},
                      BrokenLine{"over the line limit", R"({"name": ")" + std::string(EventJournal::kMaxLineBytes, 'x') + R"("})",
                                 "over the limit of 65536 bytes"}));

TEST_F(EventJournalTest, ALineOfExactlyTheLimitIsReadAndSoIsALastLineWithoutANewline)
{
    const std::string frame = R"({"name": ""})";
    // The frame takes 12 bytes, so 65536 - 12 = 65524 letters fill the line exactly to the limit.
    const std::string longest = R"({"name": ")" + std::string(EventJournal::kMaxLineBytes - frame.size(), 'x') + R"("})";
    ASSERT_EQ(longest.size(), EventJournal::kMaxLineBytes);
    // The empty line in the middle is counted but neither delivered nor logged, which makes the
    // last line number 3.
    std::ofstream(file, std::ios::binary) << longest << "\n\n" R"({"name": "last"})";
    const std::vector<std::string> names = NamesReadBack();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].size(), 2 + EventJournal::kMaxLineBytes - frame.size());
    EXPECT_EQ(names[1], "3:last");
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front().message;
}

TEST_F(EventJournalTest, ANameThatIsNotValidUtf8IsWrittenWithTheBadBytesReplaced)
{
    {
        // The inner scope destroys the journal before the file is read, so the result does not
        // depend on when Append reaches the disk.
        EventJournal journal(file);
        journal.Append({{"name", "Level \xff\xfe"}});
        journal.Append({{"name", "next"}});
    }
    const std::vector<std::string> names = NamesReadBack();
    ASSERT_EQ(names.size(), 2u);
    // rfind from position 0 tests for a prefix. What replaces the bad bytes is left open.
    EXPECT_EQ(names[0].rfind("1:Level ", 0), 0u) << names[0];
    EXPECT_EQ(names[1], "2:next");
}

} // namespace
} // namespace platform
