/*
 * Checks analytics that are stored as one JSON object per line. JsonLinesAnalytics keeps its
 * records in memory and also writes them through an EventJournal, and ReadBack turns such a file
 * into records again. The journal is held by shared pointer, so level reports of the publisher SDK
 * can go into the same file, and ReadBack has to pick out the analytics lines. Further tests write
 * damaged lines by hand and check that reading skips them and carries on.
 */
#include "platform/analytics/JsonLinesAnalytics.h"

#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/EventJournal.h"
#include "platform/OutsideJson.h"
#include "platform/TempDir.h"
#include "platform/publisher/SimulatedPublisherSdk.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogType;
using ::testing::ElementsAre;
using Kind = AnalyticsRecord::Kind;

class JsonLinesAnalyticsTest : public engine::testing::EngineFixture {
protected:
    testing::TempDir dir;
    // The data folder does not exist in a fresh TempDir. The journal creates it when needed, but a
    // test that writes the file by hand has to create it first.
    std::filesystem::path file() const { return dir.path() / "data" / EventJournal::kFileName; }
};

TEST_F(JsonLinesAnalyticsTest, EventsAndTheDimensionAreKeptInMemoryAndReadBackFromTheFileInOrder)
{
    {
        // The journal has no other owner, so it is destroyed with analytics at the end of this
        // scope, before the file is read back.
        JsonLinesAnalytics analytics(std::make_shared<EventJournal>(file()));
        analytics.SetCustomDimension01("NewUI");
        analytics.DesignEvent("StartScene_Forest");
        analytics.DesignEvent("Start_Element_FireGun");
        EXPECT_EQ(analytics.customDimension01(), "NewUI");
        EXPECT_THAT(analytics.records(), ElementsAre(AnalyticsRecord{Kind::CustomDimension01, "NewUI"},
                                                     AnalyticsRecord{Kind::DesignEvent, "StartScene_Forest"},
                                                     AnalyticsRecord{Kind::DesignEvent, "Start_Element_FireGun"}));
    }
    EXPECT_THAT(JsonLinesAnalytics::ReadBack(file()), ElementsAre(AnalyticsRecord{Kind::CustomDimension01, "NewUI"},
                                                                  AnalyticsRecord{Kind::DesignEvent, "StartScene_Forest"},
                                                                  AnalyticsRecord{Kind::DesignEvent, "Start_Element_FireGun"}));
}

TEST_F(JsonLinesAnalyticsTest, LevelReportsShareTheFileAsLinesOfTheirOwnWithFrameAndRealTime)
{
    auto journal = std::make_shared<EventJournal>(file());
    JsonLinesAnalytics analytics(journal);
    SimulatedPublisherSdk publisher(PublisherSettings{}, true, journal);
    // Two frames of 1/60 s each give the frame 2 and the real time of 2/60 s expected below.
    Frames(2);
    publisher.LevelStarted(3);
    analytics.DesignEvent("TapAttackUsed_Forest");
    publisher.LevelCompleted(3, [] {}, "3_Forest");

    const std::vector<nlohmann::json> lines = EventJournal::ReadLines(file());
    // ASSERT stops the test before lines[2] is read if there are fewer than three. The order is
    // that of the calls: level started, design event, level completed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "levelStarted");
    EXPECT_EQ(lines[0]["level"], 3);
    EXPECT_EQ(lines[0]["frame"], 2);
    EXPECT_NEAR(lines[0]["realTime"].get<double>(), 2.0 / 60.0, 1e-9);
    EXPECT_EQ(lines[2]["type"], "levelCompleted");
    EXPECT_EQ(lines[2]["name"], "3_Forest");
    EXPECT_THAT(JsonLinesAnalytics::ReadBack(file()), ElementsAre(AnalyticsRecord{Kind::DesignEvent, "TapAttackUsed_Forest"}));
}

TEST_F(JsonLinesAnalyticsTest, ARunAppendsToTheLinesOfEarlierRuns)
{
    // The temporary is destroyed at the end of the statement, so the next line opens an existing
    // file, as a later run would. Truncating on open would lose "first run".
    JsonLinesAnalytics(std::make_shared<EventJournal>(file())).DesignEvent("first run");
    JsonLinesAnalytics(std::make_shared<EventJournal>(file())).DesignEvent("second run");
    EXPECT_THAT(JsonLinesAnalytics::ReadBack(file()), ElementsAre(AnalyticsRecord{Kind::DesignEvent, "first run"},
                                                                  AnalyticsRecord{Kind::DesignEvent, "second run"}));
}

TEST_F(JsonLinesAnalyticsTest, BrokenLinesAreLoggedWithFileAndLineNumberAndSkipped)
{
    std::filesystem::create_directories(file().parent_path());
    // The four lines are a good one, one cut off inside a key, valid JSON that is not an object,
    // and a name that is a number. Only the first may come back.
    std::ofstream(file()) << R"({"type": "designEvent", "name": "kept"})" "\n"
                          << R"({"type": "designEvent", "na)" "\n"
                          << "42\n"
                          << R"({"type": "designEvent", "name": 7})" "\n";
    EXPECT_THAT(JsonLinesAnalytics::ReadBack(file()), ElementsAre(AnalyticsRecord{Kind::DesignEvent, "kept"}));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "line 2: not valid JSON"));
}

// A damaged line and the text that must follow the line number in its warning.
struct BadFieldLine {
    const char* line;
    const char* complaint;
};

// GoogleTest finds this function by its parameter type and prints the line of a failing case
// instead of the raw bytes of the struct.
void PrintTo(const BadFieldLine& c, std::ostream* out) { *out << c.line; }

class JsonLinesAnalyticsBadFieldTest : public JsonLinesAnalyticsTest, public ::testing::WithParamInterface<BadFieldLine> {};

TEST_P(JsonLinesAnalyticsBadFieldTest, ALineWhoseFieldsAreNotTextsIsSkippedWithAWarningNamingFileAndLine)
{
    const BadFieldLine& c = GetParam();
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << R"({"type": "designEvent", "name": "before"})" "\n" << c.line << "\n"
                          << R"({"type": "customDimension01", "value": "after"})" "\n";
    EXPECT_THAT(JsonLinesAnalytics::ReadBack(file()), ElementsAre(AnalyticsRecord{Kind::DesignEvent, "before"},
                                                                  AnalyticsRecord{Kind::CustomDimension01, "after"}));
    EXPECT_TRUE(Log::Contains(LogType::Warning, std::string("analytics.jsonl' line 2") + c.complaint)) << testing::LastLogMessage();
}

INSTANTIATE_TEST_SUITE_P(Table, JsonLinesAnalyticsBadFieldTest,
                         ::testing::Values(BadFieldLine{R"({"type": 7, "name": "x"})", ": 'type' is the number 7, not a text"},
                                           BadFieldLine{R"({"type": ["designEvent"], "name": "x"})", ": 'type' is an array of 1 items"},
                                           BadFieldLine{R"({"type": null})", ": 'type' is null"},
                                           BadFieldLine{R"({"name": "x"})", ": 'type' is missing"},
                                           BadFieldLine{R"({"type": "designEvent", "name": {"x": 1}})", ": 'name' is an object of 1 keys"},
                                           BadFieldLine{R"({"type": "customDimension01"})", ": 'value' is missing"},
                                           BadFieldLine{R"([{"type": "designEvent", "name": "x"}])", " is an array of 1 items, not an object"}));

TEST_F(JsonLinesAnalyticsTest, LevelReportLinesAreSkippedWithoutAWarning)
{
    std::filesystem::create_directories(file().parent_path());
    // A level report is a valid line of another kind, so unlike the damaged lines above it must
    // not cause a warning.
    std::ofstream(file()) << R"({"type": "levelStarted", "level": 1})" "\n";
    EXPECT_TRUE(JsonLinesAnalytics::ReadBack(file()).empty());
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front().message;
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeOpenedIsLoggedAndEventsStayInMemory)
{
    // A plain file used as a parent folder makes opening fail whatever rights the test runs with.
    const auto blocker = dir.Write("blocker", "a file where a folder should be");
    JsonLinesAnalytics analytics(std::make_shared<EventJournal>(blocker / EventJournal::kFileName));
    analytics.DesignEvent("StartScene_Forest");
    EXPECT_TRUE(Log::Contains(LogType::Error, "cannot be opened for writing"));
    // The record is kept in memory even though it could not be written, so a game without a usable
    // file can still query its events.
    EXPECT_EQ(analytics.records().size(), 1u);
}

} // namespace
} // namespace platform
