/*
 * Checks the scripted publisher SDK double, whose readiness, level reports and cross promotion
 * answer in the mode a test sets in its public fields. A test sets the mode, registers callbacks
 * made by Note(), starts the SDK or sends a report, and then runs frames. The journal shows both
 * the order and the frame of the callbacks. In manual mode nothing happens until the test releases
 * the answer itself.
 */
#include "platform/doubles/ScriptedPublisherSdk.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Time;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class ScriptedPublisherSdkTest : public engine::testing::EngineFixture {
protected:
    ScriptedPublisherSdk sdk;
    std::vector<std::string> journal;
    auto Note(std::string what)
    {
        // Reads the frame count when the callback runs, not when it is made, so "a@2" means called
        // in frame 2. The callback holds this and must not run after the fixture is gone.
        return [this, what] { journal.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

struct ReadinessCase {
    ScriptedAnswer answer;
    std::vector<std::string> expected;
};

class ScriptedReadinessTest : public ScriptedPublisherSdkTest, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(ScriptedReadinessTest, ReadinessAnswersAsScripted)
{
    // The mode and the delay are set before Initialize(), which starts the countdown.
    sdk.readiness = GetParam().answer;
    sdk.readyAfterFrames = 2;
    sdk.AddReadyListener(Note("a"));
    sdk.AddReadyListener(Note("b"));
    sdk.Initialize();
    Frames(10);
    // Ten frames have passed without an answer. MakeReady() then takes effect in the next frame,
    // which gives "a@11" and "b@11".
    if (GetParam().answer == ScriptedAnswer::Manual) {
        EXPECT_TRUE(journal.empty());
        sdk.MakeReady();
        Frames(1);
    }
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

// Fail and Never look alike here, as a ready listener has no way to hear of a failure. Twice calls
// the whole list again one frame later, a and b in frame 3.
INSTANTIATE_TEST_SUITE_P(Modes, ScriptedReadinessTest,
                         ::testing::Values(ReadinessCase{ScriptedAnswer::Succeed, {"a@2", "b@2"}},
                                           ReadinessCase{ScriptedAnswer::Fail, {}},
                                           ReadinessCase{ScriptedAnswer::Never, {}},
                                           ReadinessCase{ScriptedAnswer::Twice, {"a@2", "b@2", "a@3", "b@3"}},
                                           ReadinessCase{ScriptedAnswer::Manual, {"a@11", "b@11"}}));

TEST_F(ScriptedPublisherSdkTest, RemoteValuesAreTheDefaultUntilReadyThenTheScriptedOnes)
{
    sdk.values.Set("InterstitialsLevels", 6);
    sdk.Initialize();
    // The scripted 6 is already set, but before readiness the caller's default 2 wins.
    EXPECT_EQ(sdk.GetRemoteInt("InterstitialsLevels", 2), 2);
    Frames(1);
    EXPECT_EQ(sdk.GetRemoteInt("InterstitialsLevels", 2), 6);
    EXPECT_EQ(sdk.GetRemoteInt("Other", 2), 2);
    EXPECT_FLOAT_EQ(sdk.GetRemoteFloat("InterstitialsLevels", 0), 6.0f);
}

TEST_F(ScriptedPublisherSdkTest, ALateListenerIsCalledOnTheNextFrame)
{
    sdk.Initialize();
    Frames(3);
    // Added in frame 3, after readiness has passed, so the call comes in frame 4.
    sdk.AddReadyListener(Note("late"));
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("late@4"));
}

struct ReportCase {
    ScriptedAnswer answer;
    std::vector<std::string> expected;
};

class ScriptedReportTest : public ScriptedPublisherSdkTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ScriptedReportTest, ALevelReportAnswersAsScripted)
{
    sdk.levelReportAnswer = GetParam().answer;
    sdk.reportAfterFrames = 3;
    sdk.LevelCompleted(3, Note("resume"), "3_Forest");
    Frames(10);
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
    // The report is recorded in all five modes, even when its callback is never run.
    EXPECT_THAT(sdk.levelReports(), ElementsAre(LevelReport{LevelReport::Kind::Completed, 3, "3_Forest"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptedReportTest,
                         ::testing::Values(ReportCase{ScriptedAnswer::Succeed, {"resume@3"}}, ReportCase{ScriptedAnswer::Fail, {}},
                                           ReportCase{ScriptedAnswer::Never, {}}, ReportCase{ScriptedAnswer::Twice, {"resume@3", "resume@4"}},
                                           ReportCase{ScriptedAnswer::Manual, {}}));

TEST_F(ScriptedPublisherSdkTest, HeldReportsAnswerInTheOrderTheTestChooses)
{
    sdk.levelReportAnswer = ScriptedAnswer::Manual;
    sdk.LevelCompleted(3, Note("won"), "3_Forest");
    sdk.LevelFailed(4, Note("lost"), "4_Forest");
    Frames(2);
    ASSERT_EQ(sdk.PendingReportCount(), 2u);
    // Answers the later report first. Taking index 1 before index 0 also keeps the first report at
    // index 0 for the second call. The answers land in frames 3 and 4.
    sdk.AnswerReport(1);
    Frames(1);
    sdk.AnswerReport(0);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("lost@3", "won@4"));
    EXPECT_EQ(sdk.PendingReportCount(), 0u);
}

TEST_F(ScriptedPublisherSdkTest, CrossPromotionCanBeReadyWithReadinessOrWhenTheTestSays)
{
    sdk.AddCrossPromoReadyListener(Note("with readiness"));
    sdk.Initialize();
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("with readiness@1"));

    // A second SDK writing to the same journal. It starts at frame 2, waits five frames and is
    // released at frame 7, hence "manual@8".
    ScriptedPublisherSdk manual;
    manual.crossPromo = ScriptedAnswer::Manual;
    manual.AddCrossPromoReadyListener(Note("manual"));
    manual.Initialize();
    Frames(5);
    manual.MakeCrossPromoReady();
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("with readiness@1", "manual@8"));
}

TEST_F(ScriptedPublisherSdkTest, CallsWithoutAnswersAreCounted)
{
    sdk.Initialize();
    sdk.Initialize();
    sdk.RequestTrackingAuthorization();
    sdk.OpenPrivacyScreen();
    sdk.LevelStarted(8);
    // Repeated calls are counted, not merged, and the counts are right without running a frame.
    EXPECT_EQ(sdk.initializeCalls(), 2);
    EXPECT_EQ(sdk.trackingRequests(), 1);
    EXPECT_EQ(sdk.privacyScreensOpened(), 1);
    EXPECT_THAT(sdk.levelReports(), ElementsAre(LevelReport{LevelReport::Kind::Started, 8, ""}));
}

} // namespace
} // namespace platform
