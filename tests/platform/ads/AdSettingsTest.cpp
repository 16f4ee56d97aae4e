/*
 * Checks how AdSettings::Load turns a JSON file into settings and what it logs on the way. A
 * fixture test writes a small file into its temp folder, loads it, and compares the fields with
 * expected values or with those of a default-built object. The recent log is the second result,
 * which is why it is cleared before a load is judged. The later tests run the same kind of file
 * through content validation and load the ads.json from the content folder.
 */
#include "platform/ads/AdSettings.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "platform/TempDir.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogType;

class AdSettingsTest : public ::testing::Test {
protected:
    // The recent log is shared by the whole process, so a message from an earlier test could
    // satisfy Contains or spoil a check for an empty log.
    void SetUp() override { Log::ClearRecent(); }
    testing::TempDir dir;
};

TEST_F(AdSettingsTest, EachKindOfAdReadsItsOwnBehaviour)
{
    const auto file = dir.Write("ads.json", R"({
        "developmentBuild": false, "seed": 42,
        "banner": {"fillRate": 0.5},
        "interstitial": {"loadSeconds": 3, "showFailsAfterOpen": 0.25},
        "rewardedVideo": {"showSeconds": 12, "rewardAfterClose": 1, "reloadSeconds": 9}
    })");
    const AdSettings settings = AdSettings::Load(file);
    EXPECT_FALSE(settings.developmentBuild);
    EXPECT_EQ(settings.seed, 42u);
    EXPECT_DOUBLE_EQ(settings.banner.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(settings.interstitial.loadSeconds, 3);
    EXPECT_DOUBLE_EQ(settings.interstitial.showFailsAfterOpen, 0.25);
    EXPECT_DOUBLE_EQ(settings.rewardedVideo.showSeconds, 12);
    EXPECT_DOUBLE_EQ(settings.rewardedVideo.rewardAfterClose, 1);
    EXPECT_DOUBLE_EQ(settings.rewardedVideo.reloadSeconds, 9);
    // The rewardedVideo block leaves fillRate out, so it keeps its default and does not pick up
    // the 0.5 given to the banner.
    EXPECT_DOUBLE_EQ(settings.rewardedVideo.fillRate, AdUnitSettings{}.fillRate);
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(AdSettingsTest, OutOfRangeWrongKindAndMisplacedKeysAreLoggedWithFileAndKeyAndKeepTheirDefaults)
{
    // A known key with a bad value is an error, and a key that does not belong to its block is a
    // warning. One load reports all five problems, so it does not stop at the first.
    const auto file = dir.Write("ads.json", R"({
        "banner": {"fillRate": 1.5, "showSeconds": 3},
        "interstitial": {"loadSeconds": "fast", "rewardAfterClose": 1},
        "rewardedVideo": [1]
    })");
    const AdSettings settings = AdSettings::Load(file);
    EXPECT_DOUBLE_EQ(settings.banner.fillRate, AdUnitSettings{}.fillRate);
    EXPECT_DOUBLE_EQ(settings.interstitial.loadSeconds, AdUnitSettings{}.loadSeconds);
    EXPECT_TRUE(Log::Contains(LogType::Error, "ads.json: 'banner.fillRate' must be a number from 0 to 1"));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "ads.json: unknown key 'banner.showSeconds'"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "ads.json: 'interstitial.loadSeconds' must be a number"));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "ads.json: unknown key 'interstitial.rewardAfterClose'"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "ads.json: 'rewardedVideo' must be an object"));
}

TEST_F(AdSettingsTest, AMissingOrMalformedFileIsLoggedByNameAndGivesTheDefaults)
{
    EXPECT_TRUE(AdSettings::Load(dir.path() / "none.json").developmentBuild);
    EXPECT_TRUE(Log::Contains(LogType::Warning, "none.json' not found"));
    // The text ends right after the colon, so the seed has no value and the whole file is
    // rejected.
    const AdSettings broken = AdSettings::Load(dir.Write("ads.json", "{\"seed\": "));
    EXPECT_EQ(broken.seed, AdSettings{}.seed);
    EXPECT_TRUE(Log::Contains(LogType::Error, "ads.json': not valid JSON"));
}

TEST_F(AdSettingsTest, ANumberBeyondADoubleIsLoggedByNameAndGivesTheDefaults)
{
    // The largest double is about 1.8e308, so 1e309 makes the parser refuse the whole document,
    // and the valid seed of 7 is lost with it.
    const AdSettings settings = AdSettings::Load(dir.Write("ads.json", R"({"seed": 7, "rewardedVideo": {"fillRate": 1e309}})"));
    EXPECT_EQ(settings.seed, AdSettings{}.seed);
    EXPECT_TRUE(Log::Contains(LogType::Error, "ads.json': not valid JSON: "));
    EXPECT_TRUE(Log::Contains(LogType::Error, "number overflow"));
}

TEST_F(AdSettingsTest, ContentValidationPassesGoodSettingsAndFailsBadOnesNamingTheKey)
{
    dir.Write("good.json", R"({"rewardedVideo": {"showSeconds": 4}})");
    dir.Write("bad.json", R"({"rewardedVideo": {"showSecs": 4}})");
    engine::Content::SetRoot(dir.path());
    std::ostringstream report;
    const int broken = engine::Content::ValidateAll(report, false);
    // The content root is set through a static call, so it is put back for the tests that follow.
    engine::Content::SetRoot(SPELLHANDS_CONTENT_DIR);
    // Load merely warns about an unknown key, but validation counts the file as broken: good.json
    // adds 0 and bad.json adds 1.
    EXPECT_EQ(broken, 1);
    EXPECT_NE(report.str().find("ok      good.json"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("unknown key 'rewardedVideo.showSecs'"), std::string::npos) << report.str();
}

TEST(AdSettingsContent, TheShippedSettingsLoadWithoutComplaintAndAreADevelopmentBuild)
{
    Log::ClearRecent();
    const AdSettings settings = AdSettings::Load(std::filesystem::path(SPELLHANDS_CONTENT_DIR) / "ads.json");
    // GoogleTest evaluates the streamed message only on failure, so front() is called only when
    // the list has an entry.
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front().message;
    EXPECT_TRUE(settings.developmentBuild);
}

} // namespace
} // namespace platform
