/*
 * Checks the way from a lost level to a restarted one, at two depths. RestartWindowTest builds a
 * small scene, with or without an ad manager, and counts the restart requests that reach the hub.
 * LevelFlowTest runs the shipped boot and level scenes and taps the buttons through the pointer,
 * so input, window, interstitial and scene reload work together. Both install the scripted
 * services before they load a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/ui/RestartWindow.h"
#include "game/ui/StartButton.h"
#include "game/ui/WindowManager.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// The optional piece carries its own trailing comma, so the JSON stays valid with and without the
// ad manager. The box starts inactive, which keeps the window's content hidden until the loss.
std::string LostLevelScene(bool withAdManager)
{
    return std::string(R"({"objects": [
      {"name": "Frame", "components": [{"type": "Observer"}]},)") +
           (withAdManager ? R"({"name": "Ads", "components": [{"type": "ADManager"}]},)" : "") +
           R"({"name": "UI", "components": [{"type": "WindowManager"}], "children": [
        {"name": "Restart", "components": [{"type": "RestartWindow", "Container": {"ref": "box"}, "restartButton": {"ref": "again"}}], "children": [
          {"name": "Box", "id": "box", "active": false, "children": [
            {"name": "Again", "components": [{"type": "Button", "id": "again"}]}]}]}]}]})";
}

class RestartWindowTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
        AddScene("Lost", LostLevelScene(true));
        AddScene("LostWithoutAds", LostLevelScene(false));
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    // Loads the scene and loses the level.
    RestartWindow& Lose(const std::string& scene)
    {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Frames(1);
        hub = Observer::Instance();
        // The listener is added before the loss, so no restart request can slip past the counter.
        hub->OnRestartScene.Add([this] { ++restarts; });
        hub->OnStartGame.Raise();
        hub->CallOnLoseLevel();
        // The window is dereferenced without a check, so the scene must contain a RestartWindow
        // below its WindowManager.
        return *WindowManager::Instance()->GetWindow<RestartWindow>();
    }

    platform::ScriptedAdMediation* ads = nullptr;
    Observer* hub = nullptr;
    int restarts = 0;
};

TEST_F(RestartWindowTest, ALostLevelOpensTheWindow)
{
    RestartWindow& window = Lose("Lost");
    EXPECT_TRUE(window.IsOpen());
}

TEST_F(RestartWindowTest, RestartAsksForAnInterstitialAndRestartsOnceForTwoPresses)
{
    RestartWindow& window = Lose("Lost");
    // Pins the precondition: with an interstitial ready, the press would take the path that shows
    // it and the log message below would not come.
    ASSERT_FALSE(ads->IsInterstitialReady());

    window.restartButton->Press();
    // The second press falls on a window that is already restarting; it may add neither a restart
    // nor another ad request.
    window.restartButton->Press();

    EXPECT_EQ(restarts, 1) << "restarted though no interstitial was ready";
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "INTERSTITIAL AD NOT READY"));
    EXPECT_EQ(ads->CountCalls("LoadInterstitial"), 1) << "one interstitial request";
}

TEST_F(RestartWindowTest, RestartWorksWithoutAnAdManager)
{
    // This scene has no ADManager, so the restart must not depend on one being there.
    RestartWindow& window = Lose("LostWithoutAds");
    window.Restart();
    EXPECT_EQ(restarts, 1);
}

// The real boot and level scenes: the level's UI prefab over the scripted services.
class LevelFlowTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Pointer and event system state is global, so it is cleared before and after each test; a
        // press left over from another test could otherwise reach a button here.
        engine::Input::Reset();
        engine::EventSystem::Reset();
        ASSERT_TRUE(engine::Content::LoadBuildList());
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        platform::Services::UninstallAll();
    }

    static void Tap(const engine::Button& button)
    {
        // Unlike Press, a tap goes through the screen position, so the button must be laid out and
        // able to receive touches. Down and up are both set before the one frame that handles
        // them.
        const glm::vec2 centre = button.GetComponent<engine::RectTransform>()->screenRect().center();
        engine::Input::SetPointer(true, centre);
        engine::Input::SetPointer(false, centre);
        Frames(1);
    }

    platform::ScriptedAdMediation* ads = nullptr;
};

TEST_F(LevelFlowTest, ALevelStartedWithTheStartButtonIsLostAndRestartedWithAnInterstitialThatPausesTheGame)
{
    // The saved UI level is set before the boot scene loads. It does not choose the scene: the
    // first level's scene is still expected below.
    engine::Prefs::SetInt("currentUILevel", 5);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    Frames(90);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training");
    // An interstitial must be ready by now, or the restart would go ahead without one and no pause
    // could be seen.
    ASSERT_TRUE(ads->IsInterstitialReady());

    StartButton* start = engine::FindObjectOfType<StartButton>();
    ASSERT_NE(start, nullptr);
    Tap(*start->GetComponent<engine::Button>());
    EXPECT_TRUE(Observer::Instance()->IsGameLaunched());
    EXPECT_FALSE(start->gameObject().activeSelf());

    Observer::Instance()->CallOnLoseLevel();
    Frames(2); // the publisher SDK answers the level report, which holds the game and its touches
    RestartWindow* window = WindowManager::Instance()->GetWindow<RestartWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    // The tap comes after the two frames above, because touches are held until the level report is
    // answered.
    Tap(*window->restartButton.Get());
    EXPECT_EQ(ads->CountCalls("ShowInterstitial"), 1);

    // The scripted interstitial opens and closes on the frames that follow the press.
    std::vector<float> timeScales{engine::Time::timeScale()};
    // One sample is taken right after the tap and one after each frame, so the pause is found on
    // whichever of them it falls; the last sample must be back at 1.
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        timeScales.push_back(engine::Time::timeScale());
    }
    EXPECT_NE(std::find(timeScales.begin(), timeScales.end(), 0.0f), timeScales.end()) << "paused while the ad was open";
    EXPECT_EQ(timeScales.back(), 1.0f) << "resumed when it closed";

    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training");
    // The reloaded scene has the same name as before, so its name alone proves no restart. The
    // objects are looked up again, since `start` and `window` belonged to the earlier scene, and
    // their state must be that of a level not yet started.
    StartButton* again = engine::FindObjectOfType<StartButton>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_FALSE(WindowManager::Instance()->GetWindow<RestartWindow>()->IsOpen());
    EXPECT_FALSE(Observer::Instance()->IsGameLaunched());
}

} // namespace
} // namespace game::testing
