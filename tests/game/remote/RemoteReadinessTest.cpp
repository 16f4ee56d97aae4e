/*
 * Checks when the remote configurations take their values: at the publisher's readiness report, on
 * creation if that report has already come, or from their own default once the wait runs out. The
 * scripted publisher decides whether readiness arrives twice or only on MakeReady, and Frames
 * moves time forward. Results are read from the static queries, the log and the analytics records.
 * A late report must still replace a default that is already in play.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/remote/RemoteEventPolymorphConfig.h"
#include "game/remote/RemoteMetaGameConfig.h"
#include "game/remote/RemoteTutorialsConfig.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

class Readiness : public RemoteFixture {};

TEST_F(Readiness, AConfigurationCreatedAfterReadinessStillGetsItsValue)
{
    publisher->values.Set("TutorialsConfig", 1);
    // The first scene holds a different configuration, so readiness passes before a
    // RemoteTutorialsConfig exists. The one in "Later" has to find out for itself that the report
    // is already in.
    LoadConfigScene(R"({"type": "RemoteEventPolymorphConfig"})");
    BecomeReady();
    AddScene("Later", R"({"objects": [{"name": "Config", "components": [{"type": "RemoteTutorialsConfig"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Later"));
    Frames(2);
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::Disabled);
}

TEST_F(Readiness, ASecondReadinessReportRunsNothingAgain)
{
    publisher->readiness = platform::ScriptedAnswer::Twice;
    publisher->values.Set("EventPolymorph", 1);
    LoadConfigScene(R"({"type": "RemoteEventPolymorphConfig"}, {"type": "RemoteMetaGameConfig", "ConfigKey": "MetaGame"})");
    BecomeReady();
    Frames(3);
    EXPECT_EQ(analytics->records().size(), 2u) << "one dimension per configuration";
    int updates = 0;
    // rfind with start position 0 can match only at the beginning of the message, so this counts
    // lines that start with the prefix. One line means that the second report did not run the
    // update again.
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        updates += entry.message.rfind("Remote config EventPolymorph =", 0) == 0 ? 1 : 0;
    EXPECT_EQ(updates, 1);
}

TEST_F(Readiness, WithoutReadinessTheDefaultIsPlayedAfterTheTimeoutAndALateReportStillUpdates)
{
    // With Manual, readiness stays out until MakeReady, even though Initialize is called below.
    publisher->readiness = platform::ScriptedAnswer::Manual;
    // The server's 0 contradicts the default of 1, so the two sources can be told apart before and
    // after the late report.
    publisher->values.Set("MetaGame", 0);
    LoadConfigScene(R"({"type": "RemoteTutorialsConfig", "defaultConfig": "OnHoldTutorOnlyHold", "readinessTimeoutSeconds": 2},
                       {"type": "RemoteMetaGameConfig", "ConfigKey": "MetaGame", "DefaultValue": 1, "readinessTimeoutSeconds": 2})");
    publisher->Initialize();
    // The wait of 2 s must end between frame 110 and frame 125. At 60 frames a second that is
    // frame 120.
    Frames(110);
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::Control) << "still waiting";
    Frames(15);
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::OnHoldTutorOnlyHold);
    EXPECT_TRUE(RemoteMetaGameConfig::IsMetaGameEnabled());
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "Remote config TutorialsConfig: the publisher SDK has not reported readiness after 2 s"));
    EXPECT_TRUE(analytics->records().empty()) << "the dimension waits for readiness";

    publisher->values.Set("TutorialsConfig", 2);
    publisher->MakeReady();
    Frames(2);
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::OnTapTutorOnlyTap);
    EXPECT_FALSE(RemoteMetaGameConfig::IsMetaGameEnabled()) << "the server's 0";
    // Two configurations update but one record is expected: the meta game reports a dimension, the
    // tutorials do not.
    EXPECT_EQ(analytics->records().size(), 1u);
}

TEST_F(Readiness, ANonsenseTimeoutFallsBackToTheDefaultWait)
{
    publisher->readiness = platform::ScriptedAnswer::Manual;
    LoadConfigScene(R"({"type": "RemoteTutorialsConfig", "defaultConfig": "Disabled", "readinessTimeoutSeconds": -3})");
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "readinessTimeoutSeconds -3 is not a duration"));
    // The wait used in place of -3 ends between frame 599 and frame 602, which at 60 frames a
    // second is 10 s.
    Frames(599);
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::Control);
    Frames(3);
    EXPECT_EQ(RemoteTutorialsConfig::CurrentConfigValue(), TutorialsConfig::Disabled);
}

TEST_F(Readiness, ADestroyedConfigurationIsNotCalledAtReadiness)
{
    publisher->readiness = platform::ScriptedAnswer::Manual;
    LoadConfigScene(R"({"type": "RemoteTutorialsConfig"})");
    // Destroyed at once, while it is still waiting for readiness. An update would log its
    // "TutorialsConfig =" line, so the absence of that line shows that the callback did not reach
    // the dead object.
    engine::DestroyImmediate(&engine::FindObjectOfType<RemoteTutorialsConfig>()->gameObject());
    publisher->MakeReady();
    Frames(2);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Log, "Remote config TutorialsConfig ="));
}

} // namespace
} // namespace game::testing
