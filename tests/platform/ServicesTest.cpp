/*
 * Checks how Services hands out the publisher, ads, analytics and review implementations: ones
 * installed by a test, defaults when nothing is installed, and simulated ones built from
 * StandInOptions. Callers go through the static accessors, so whatever was installed last answers
 * them. Delayed answers need frames to pass, which is why the tests call Frames before looking at
 * a result.
 */
#include "platform/Services.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/EventJournal.h"
#include "platform/TempDir.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/doubles/ScriptedPublisherSdk.h"
#include "platform/publisher/SimulatedPublisherSdk.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Log;
using engine::LogType;

class ServicesTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override
    {
        // Installed services are global and would reach into the next test. They are removed
        // first, while the engine fixture has not yet been torn down.
        Services::UninstallAll();
        EngineFixture::TearDown();
    }
    testing::TempDir dir;
};

TEST_F(ServicesTest, GameCodeReachesWhicheverImplementationWasInstalled)
{
    auto& scripted = Services::Install<ScriptedPublisherSdk>();
    EXPECT_EQ(&Services::Publisher(), &scripted);
    scripted.values.Set("InterstitialsLevels", 9);
    bool ready = false;
    // The fallback of 1 differs from the scripted 9, so `ready` turns true only if the listener
    // reads the installed value.
    Services::Publisher().AddReadyListener([&] { ready = Services::Publisher().GetRemoteInt("InterstitialsLevels", 1) == 9; });
    Services::Publisher().Initialize();
    Frames(1);
    EXPECT_TRUE(ready);
}

TEST_F(ServicesTest, ReplacingAServiceDropsTheAnswersTheOldOneStillOwed)
{
    bool called = false;
    // The answer is still pending when the second Install replaces the service. Three further
    // frames give it time to arrive, and it must not: whoever asked the old service gets no call
    // from it.
    Services::Install<ScriptedPublisherSdk>().LevelCompleted(1, [&] { called = true; }, "1_Forest");
    Services::Install<ScriptedPublisherSdk>();
    Frames(3);
    EXPECT_FALSE(called);
}

TEST_F(ServicesTest, ServicesNobodyInstalledLogOnceAnswerDefaultsAndNeverCallBack)
{
    Services::UninstallAll();
    bool called = false;
    Services::Publisher().AddReadyListener([&] { called = true; });
    Services::Publisher().Initialize();
    EXPECT_EQ(Services::Publisher().GetRemoteInt("InterstitialsLevels", 3), 3);
    Services::Ads().ShowInterstitial();
    Services::Analytics().DesignEvent("StartScene_Forest");
    // The request object exists even without a service, but it never becomes done. A caller that
    // waits for it without a limit would wait forever.
    auto request = Services::Review().RequestReviewFlow();
    Frames(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(request->isDone());
    // Three calls have gone to the missing publisher, yet the note must appear once, so repeated
    // use does not flood the log.
    int publisherNotes = 0;
    for (const auto& entry : Log::Recent())
        publisherNotes += entry.message.find("No publisher SDK is installed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(publisherNotes, 1);
    EXPECT_TRUE(Log::Contains(LogType::Warning, "No ad mediation SDK is installed"));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "No analytics SDK is installed"));
    EXPECT_TRUE(Log::Contains(LogType::Warning, "No review service is installed"));
}

TEST_F(ServicesTest, TheStandInsReadTheFilesTheExecutableNamesAndWriteIntoItsDataDirectory)
{
    StandInOptions options;
    // The answer is set to arrive after two frames, which matches the Frames(2) that follows
    // Initialize. The value 5 differs from the fallback of 1, so it must come from this file.
    options.remoteConfigFile = dir.Write("answer.json", R"({"values": {"InterstitialsLevels": 5}, "simulation": {"readyAfterFrames": 2}})");
    options.adSettingsFile = dir.Write("ads.json", R"({"developmentBuild": false})");
    options.dataDir = dir.path() / "data";
    Services::InstallStandIns(options);

    ASSERT_NE(dynamic_cast<SimulatedPublisherSdk*>(&Services::Publisher()), nullptr);
    Services::Publisher().Initialize();
    Frames(2);
    EXPECT_EQ(Services::Publisher().GetRemoteInt("InterstitialsLevels", 1), 5);
    Services::Analytics().DesignEvent("StartScene_Forest");
    // One event was sent, so exactly one must be read back from the journal in the data directory.
    EXPECT_EQ(JsonLinesAnalytics::ReadBack(options.dataDir / EventJournal::kFileName).size(), 1u);
}

TEST_F(ServicesTest, WithoutFilesTheStandInsFallBackToTheShippedContent)
{
    Services::InstallStandIns(StandInOptions{});
    EXPECT_FALSE(Log::Contains(LogType::Warning, "not found"));
    EXPECT_FALSE(Log::Contains(LogType::Error, ""));
}

TEST_F(ServicesTest, InTheWindowAdsWaitForThePlayerToCloseThem)
{
    StandInOptions options;
    // Loading takes no time and the failure chances are 0, so chance cannot decide the outcome.
    // The ad would be over after 1 second.
    options.adSettingsFile = dir.Write("ads.json", R"({"rewardedVideo": {"loadSeconds": 0, "showSeconds": 1,
        "fillRate": 1, "loadFails": 0, "showFails": 0, "showFailsAfterOpen": 0, "closedBeforeReward": 0, "rewardAfterClose": 0}})");
    options.headless = false;
    Services::InstallStandIns(options);
    Frames(2);
    ASSERT_TRUE(Services::Ads().IsRewardedVideoAvailable());
    Services::Ads().ShowRewardedVideo("Coin_Upgrade");
    // 300 frames of 1/60 s are 5 seconds, well past the ad's 1 second. With headless off, the ad
    // must still be open because nobody closed it.
    Frames(300);
    EXPECT_TRUE(Services::Ads().CurrentAd().has_value());
}

} // namespace
} // namespace platform
