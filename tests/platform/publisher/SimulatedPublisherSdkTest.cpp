/*
 * Checks the simulated publisher SDK, which plays the server and the publisher's screens from a
 * PublisherSettings. Initialize() starts a countdown in frames to readiness; ready listeners,
 * remote values and interstitial permission depend on it, and cross promotion follows some seconds
 * later. Level reports work without initialisation and run their callback in a later frame, after
 * their screen if there is one. The tests run whole frames and read the timing from a journal of
 * names and frame numbers.
 */
#include "platform/publisher/SimulatedPublisherSdk.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using engine::Time;
using ::testing::ElementsAre;

// Settings with short waits: ready 3 frames after Initialize(), cross promotion half a second
// later. A frame lasts 1/60 second in these tests, so that half second is 30 frames.
PublisherSettings QuickSettings()
{
    PublisherSettings settings;
    settings.readyAfterFrames = 3;
    settings.crossPromoReadySeconds = 0.5;
    settings.values.Set("InterstitialsLevels", 4);
    settings.values.Set("InterstitialsTimer", 12.5);
    return settings;
}

class SimulatedPublisherSdkTest : public engine::testing::EngineFixture {
protected:
    std::vector<std::string> journal;
    auto Note(std::string what)
    {
        // Takes the frame number when the callback runs, so the journal shows the moment of the
        // call.
        return [this, what] { journal.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

TEST_F(SimulatedPublisherSdkTest, ReadinessCallsEachListenerOnceInRegistrationOrderSomeFramesAfterInitialisation)
{
    SimulatedPublisherSdk sdk(QuickSettings());
    sdk.AddReadyListener(Note("preloader"));
    sdk.AddReadyListener(Note("configuration update"));
    sdk.AddReadyListener(Note("initialise ad network"));
    Frames(5);
    EXPECT_TRUE(journal.empty()) << "no readiness before initialisation";

    sdk.Initialize();
    EXPECT_FALSE(sdk.IsReady());
    Frames(10);
    // Initialised after frame 5 and ready 3 frames later, in frame 8, with the listeners in the
    // order they were added.
    EXPECT_THAT(journal, ElementsAre("preloader@8", "configuration update@8", "initialise ad network@8"));
    EXPECT_TRUE(sdk.IsReady());
}

TEST_F(SimulatedPublisherSdkTest, AListenerAddedAfterReadinessOrByAnotherListenerIsCalledOnTheNextFrame)
{
    SimulatedPublisherSdk sdk(QuickSettings());
    // Registers a listener while the listeners are being called. The new one must wait a frame:
    // readiness comes in frame 3 and the inner call in frame 4.
    sdk.AddReadyListener([&] { sdk.AddReadyListener(Note("added inside")); });
    sdk.Initialize();
    Frames(5);
    // Added after frame 5, so it is called in frame 6.
    sdk.AddReadyListener(Note("late"));
    EXPECT_THAT(journal, ElementsAre("added inside@4"));
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("added inside@4", "late@6"));
}

TEST_F(SimulatedPublisherSdkTest, AListenerWhoseOwnerWasDestroyedIsSkipped)
{
    SimulatedPublisherSdk sdk(QuickSettings());
    engine::GameObject& owner = engine::GameObject::Create("Config");
    // The second argument ties the listener to an object. Once that object is destroyed the
    // callback is dropped, which protects callbacks that use their owner.
    sdk.AddReadyListener(Note("gone"), &owner);
    sdk.AddReadyListener(Note("kept"));
    engine::DestroyImmediate(&owner);
    sdk.Initialize();
    Frames(4);
    EXPECT_THAT(journal, ElementsAre("kept@3"));
}

TEST_F(SimulatedPublisherSdkTest, RemoteValuesAreTheServerAnswerAfterReadinessAndExactlyTheDefaultOtherwise)
{
    SimulatedPublisherSdk sdk(QuickSettings());
    EXPECT_EQ(sdk.GetRemoteInt("InterstitialsLevels", 2), 2) << "nothing fetched before readiness";
    sdk.Initialize();
    Frames(3);
    EXPECT_EQ(sdk.GetRemoteInt("InterstitialsLevels", 2), 4);
    EXPECT_FLOAT_EQ(sdk.GetRemoteFloat("InterstitialsTimer", 30.0f), 12.5f);
    EXPECT_EQ(sdk.GetRemoteInt("MidLevelInterstitials", -7), -7);
    EXPECT_FLOAT_EQ(sdk.GetRemoteFloat("Missing", 0.1f), 0.1f);
    // 12.5 is not cut down to 12; an integer read that cannot be exact gives the caller's default.
    EXPECT_EQ(sdk.GetRemoteInt("InterstitialsTimer", 9), 9) << "a fraction is no integer value";
}

TEST_F(SimulatedPublisherSdkTest, InterstitialsAreAllowedOnlyOnceReadyAndWhenTheSettingsAllowThem)
{
    PublisherSettings settings = QuickSettings();
    SimulatedPublisherSdk allowing(settings);
    // Changed after the first SDK was built. The test counts on that one keeping the settings it
    // was given.
    settings.interstitialsAllowed = false;
    SimulatedPublisherSdk refusing(settings);
    EXPECT_FALSE(allowing.CanShowInterstitial());
    allowing.Initialize();
    refusing.Initialize();
    Frames(3);
    EXPECT_TRUE(allowing.CanShowInterstitial());
    EXPECT_FALSE(refusing.CanShowInterstitial());
}

TEST_F(SimulatedPublisherSdkTest, ALevelReportCallsItsCallbackExactlyOnceAndNeverInsideTheCall)
{
    SimulatedPublisherSdk sdk(QuickSettings());
    int completions = 0;
    sdk.LevelStarted(3);
    // These settings show no report screen, so both callbacks run in the next frame.
    sdk.LevelCompleted(3, [&] { ++completions; }, "3_Forest");
    sdk.LevelFailed(4, [&] { ++completions; }, "4_Forest");
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 2);
    // Two more seconds of frames, to catch a callback that would run a second time.
    Frames(120);
    EXPECT_EQ(completions, 2);
    EXPECT_THAT(sdk.levelReports(), ElementsAre(LevelReport{LevelReport::Kind::Started, 3, ""},
                                                LevelReport{LevelReport::Kind::Completed, 3, "3_Forest"},
                                                LevelReport{LevelReport::Kind::Failed, 4, "4_Forest"}));
}

TEST_F(SimulatedPublisherSdkTest, ALevelReportScreenHoldsTheCallbackForItsLengthInRealTimeWhileTheGameIsPaused)
{
    PublisherSettings settings = QuickSettings();
    settings.levelReportScreenSeconds = 0.5;
    SimulatedPublisherSdk sdk(settings);
    // Game time stands still from here, so the screen has to count real time or it would never
    // close.
    Time::SetTimeScale(0);
    sdk.LevelCompleted(5, Note("resume"), "5_Island");

    ASSERT_TRUE(sdk.CurrentScreen().has_value());
    EXPECT_EQ(sdk.CurrentScreen()->kind, PublisherScreen::Kind::LevelCompleted);
    EXPECT_EQ(sdk.CurrentScreen()->detail, "5_Island");
    Frames(15);
    // 15 frames are 0.25 seconds, half of the screen's 0.5. The tolerance allows for rounding in
    // the summed frame times.
    EXPECT_NEAR(sdk.CurrentScreen()->remainingSeconds, 0.25, 1e-6);
    Frames(15);
    EXPECT_FALSE(sdk.CurrentScreen().has_value());
    Frames(5);
    // The screen ends with frame 30 and the callback follows one frame later, so code that resumes
    // the game never runs with the screen still up.
    EXPECT_THAT(journal, ElementsAre("resume@31"));
}

TEST_F(SimulatedPublisherSdkTest, InTheWindowAScreenWaitsForItsCloseButtonAndScreensTakeTurns)
{
    PublisherSettings settings = QuickSettings();
    settings.levelReportScreenSeconds = 0.5;
    // With false the time still runs down to zero, but the screen then stays until it is closed.
    SimulatedPublisherSdk sdk(settings, /*screensCloseThemselves=*/false);
    sdk.OpenPrivacyScreen();
    sdk.LevelFailed(2, Note("resume"), "2_Forest");
    // Two seconds, well past the half second. The level report waits behind the privacy screen,
    // which was opened first.
    Frames(120);
    ASSERT_TRUE(sdk.CurrentScreen().has_value());
    EXPECT_EQ(sdk.CurrentScreen()->kind, PublisherScreen::Kind::Privacy);
    EXPECT_EQ(sdk.CurrentScreen()->remainingSeconds, 0);

    sdk.CloseCurrentScreen();
    ASSERT_TRUE(sdk.CurrentScreen().has_value());
    // The next screen takes over inside the close call, without a frame in between.
    EXPECT_EQ(sdk.CurrentScreen()->kind, PublisherScreen::Kind::LevelFailed);
    sdk.CloseCurrentScreen();
    EXPECT_TRUE(journal.empty()) << "the close button's call does not run the callback";
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("resume@121"));
    // Closing with no screen up does nothing, and the callback is not run again.
    sdk.CloseCurrentScreen();
    Frames(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SimulatedPublisherSdkTest, CrossPromotionListenersAccumulateAndEachIsCalledOnceContentIsReady)
{
    SimulatedPublisherSdk sdk(QuickSettings());
    sdk.AddCrossPromoReadyListener(Note("first scene"));
    sdk.AddCrossPromoReadyListener(Note("second scene"));
    sdk.Initialize();
    Frames(32);
    EXPECT_TRUE(journal.empty()) << "content is ready half a second after readiness";
    Frames(2);
    // Ready in frame 3 plus 30 frames of waiting gives frame 33.
    EXPECT_THAT(journal, ElementsAre("first scene@33", "second scene@33"));
    // Added after frame 34, when content is already there, so it is called in frame 35 and the
    // first two are not called again.
    sdk.AddCrossPromoReadyListener(Note("third scene"));
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("first scene@33", "second scene@33", "third scene@35"));
}

TEST_F(SimulatedPublisherSdkTest, WithoutCrossPromotionContentItsListenersAreNeverCalled)
{
    PublisherSettings settings = QuickSettings();
    settings.crossPromotion = false;
    SimulatedPublisherSdk sdk(settings);
    sdk.AddCrossPromoReadyListener(Note("never"));
    sdk.Initialize();
    // Ten seconds, twenty times the wait that would otherwise bring the content.
    Frames(600);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SimulatedPublisherSdkTest, AdvertisingTrackingWaitsForTheAuthorisationWhereItIsRequired)
{
    PublisherSettings settings = QuickSettings();
    settings.trackingAuthorizationRequired = true;
    SimulatedPublisherSdk granting(settings);
    settings.trackingAuthorizationGranted = false;
    SimulatedPublisherSdk denying(settings);

    EXPECT_TRUE(granting.IsTrackingAuthorizationRequired());
    EXPECT_FALSE(granting.IsAdvertisingTrackingEnabled());
    granting.RequestTrackingAuthorization();
    denying.RequestTrackingAuthorization();
    // The request does not answer within the call; until the next frame tracking counts as not
    // allowed.
    EXPECT_FALSE(granting.IsAdvertisingTrackingEnabled()) << "the answer comes later";
    Frames(1);
    EXPECT_TRUE(granting.IsAdvertisingTrackingEnabled());
    EXPECT_FALSE(denying.IsAdvertisingTrackingEnabled());
    // A refusal covers advertising tracking; analytics tracking keeps its own setting.
    EXPECT_TRUE(denying.IsAnalyticsTrackingEnabled());
}

TEST_F(SimulatedPublisherSdkTest, TheChinaBuildFlagComesFromTheSettings)
{
    PublisherSettings settings = QuickSettings();
    settings.chinaBuild = true;
    // The flag can be read straight after construction, without Initialize() or a frame.
    EXPECT_TRUE(SimulatedPublisherSdk(settings).IsChinaBuild());
    EXPECT_FALSE(SimulatedPublisherSdk(QuickSettings()).IsChinaBuild());
}

} // namespace
} // namespace platform
