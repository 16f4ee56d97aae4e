/*
 * Checks how publisher settings are read from a JSON answer file, and that bad input costs no more
 * than the defaults plus a log line. Tests write a file into a temporary directory, load it, then
 * compare the settings and the recent log messages. A file that cannot be parsed gives defaults
 * throughout, while a bad entry in a readable file loses just itself. The last tests run content
 * validation and load the shipped file.
 */
#include "platform/publisher/PublisherSettings.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "platform/TempDir.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogType;

class PublisherSettingsTest : public ::testing::Test {
protected:
    // The recent messages are shared by the whole process, so lines left by an earlier test would
    // upset the checks for an empty log or a given message.
    void SetUp() override { Log::ClearRecent(); }
    // Means platform::testing::TempDir. Inside this namespace a plain testing:: finds the
    // project's own, which is why GoogleTest is written ::testing.
    testing::TempDir dir;
};

TEST_F(PublisherSettingsTest, TheServerAnswerFileGivesValuesFlagsAndTiming)
{
    const auto file = dir.Write("remote.json", R"({
        "values": {"InterstitialsTimer": 30},
        "settings": {"chinaBuild": true, "advertisingTracking": false, "trackingAuthorizationRequired": true},
        "simulation": {"readyAfterFrames": 5, "levelReportScreenSeconds": 1.5}
    })");
    const PublisherSettings settings = PublisherSettings::Load(file);
    EXPECT_EQ(settings.values.Float("InterstitialsTimer"), 30.0f);
    EXPECT_TRUE(settings.chinaBuild);
    EXPECT_FALSE(settings.advertisingTracking);
    EXPECT_TRUE(settings.trackingAuthorizationRequired);
    EXPECT_TRUE(settings.analyticsTracking); // not in the file: the default
    EXPECT_EQ(settings.readyAfterFrames, 5);
    EXPECT_DOUBLE_EQ(settings.levelReportScreenSeconds, 1.5);
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(PublisherSettingsTest, AMissingOrMalformedFileIsLoggedByNameAndGivesNoValues)
{
    const PublisherSettings missing = PublisherSettings::Load(dir.path() / "absent.json");
    EXPECT_EQ(missing.values.Count(), 0u);
    // A missing file is a warning; a file that is there but unreadable as JSON is an error.
    EXPECT_TRUE(Log::Contains(LogType::Warning, "absent.json"));

    const auto broken = dir.Write("broken.json", R"({"values": {"A": 1,)");
    const PublisherSettings malformed = PublisherSettings::Load(broken);
    EXPECT_EQ(malformed.values.Count(), 0u);
    EXPECT_EQ(malformed.readyAfterFrames, PublisherSettings{}.readyAfterFrames);
    EXPECT_TRUE(Log::Contains(LogType::Error, "broken.json': not valid JSON"));
}

struct BrokenAnswer {
    const char* name;
    std::string text;
    const char* complaint;
};

// GoogleTest finds this through the parameter's namespace and prints the short name in place of
// the struct, whose text can run to 200,000 brackets.
void PrintTo(const BrokenAnswer& c, std::ostream* out) { *out << c.name; }

class PublisherSettingsBrokenTest : public PublisherSettingsTest, public ::testing::WithParamInterface<BrokenAnswer> {};

TEST_P(PublisherSettingsBrokenTest, AnAnswerFileTheParserRefusesIsLoggedByNameAndGivesTheDefaults)
{
    const BrokenAnswer& c = GetParam();
    // The case name doubles as the file name, so the check below can look for it in the message.
    const auto file = dir.Write(c.name, c.text);
    const PublisherSettings settings = PublisherSettings::Load(file);
    EXPECT_EQ(settings.values.Count(), 0u);
    EXPECT_EQ(settings.readyAfterFrames, PublisherSettings{}.readyAfterFrames);
    EXPECT_TRUE(Log::Contains(LogType::Error, std::string(c.name) + "': not valid JSON: "));
    EXPECT_TRUE(Log::Contains(LogType::Error, c.complaint));
}

// 1e309 is beyond the largest double, about 1.8e308. The brackets in deep.json are balanced, so
// that file is refused for its depth alone.
INSTANTIATE_TEST_SUITE_P(
    Table, PublisherSettingsBrokenTest,
    ::testing::Values(BrokenAnswer{"overflow.json", R"({"values": {"InterstitialsTimer": 1e309}})", "number overflow"},
                      BrokenAnswer{"timing.json", R"({"simulation": {"privacyScreenSeconds": 1e309}})", "number overflow"},
                      BrokenAnswer{"deep.json", "{\"values\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than"}));

TEST_F(PublisherSettingsTest, BadEntriesAreLoggedWithFileAndKeyAndKeepTheirDefaults)
{
    const auto file = dir.Write("remote.json", R"({
        "values": {"Good": 2},
        "settings": {"chinaBuild": "yes", "crossPromo": true},
        "simulation": {"readyAfterFrames": 0},
        "extra": 1
    })");
    const PublisherSettings settings = PublisherSettings::Load(file);
    EXPECT_EQ(settings.values.Int("Good"), 2);
    EXPECT_FALSE(settings.chinaBuild);
    // Zero is refused as a frame count, so the default stays.
    EXPECT_EQ(settings.readyAfterFrames, PublisherSettings{}.readyAfterFrames);
    EXPECT_TRUE(Log::Contains(LogType::Error, "remote.json: 'settings.chinaBuild' must be true or false"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "remote.json: 'simulation.readyAfterFrames' must be a whole number"));
    // Unknown keys are warnings, unlike the errors for known keys with a bad value.
    EXPECT_TRUE(Log::Contains(LogType::Warning, "remote.json: unknown key 'settings.crossPromo'"));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "remote.json: unknown key 'extra'"));
}

TEST_F(PublisherSettingsTest, ContentValidationFailsAnAnswerFileWithABadEntryAndNamesIt)
{
    // The name matters: validation finds the file under the content root by it. "yes" is a text
    // that holds no number.
    dir.Write("remote-config.json", R"({"values": {"NewUI": "yes"}})");
    engine::Content::SetRoot(dir.path());
    std::ostringstream report;
    const int broken = engine::Content::ValidateAll(report, false);
    // The root is global, so it goes back to the real content before the results are checked and
    // later tests run.
    engine::Content::SetRoot(SPELLHANDS_CONTENT_DIR);
    EXPECT_EQ(broken, 1);
    EXPECT_NE(report.str().find("remote value 'NewUI'"), std::string::npos) << report.str();
}

TEST(PublisherSettingsContent, TheShippedAnswerLoadsWithoutComplaint)
{
    Log::ClearRecent();
    const PublisherSettings settings = PublisherSettings::Load(std::filesystem::path(SPELLHANDS_CONTENT_DIR) / "remote-config.json");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front().message;
    EXPECT_EQ(settings.values.Count(), 1u) << "only the rewarded chests are switched on";
}

} // namespace
} // namespace platform
