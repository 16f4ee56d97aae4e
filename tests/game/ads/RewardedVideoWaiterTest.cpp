/*
 * Checks how a rewarded-video button behaves while no video is available, in both waiting styles:
 * faded and untappable, or replaced by a turning loading picture. The boot scene brings up the ad
 * manager over the scripted network, then each test loads a button scene in one style. Tests
 * switch the availability and run frames; the waiter updates in steps of 0.2 s, which is 12
 * frames, so changes are checked after one step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/ads/RewardedVideoWaiter.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

constexpr const char* kBoot = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}]},
  {"name": "Ads", "components": [{"type": "ADManager", "networkSettings": "ads-settings/Development.json"}]}]})";

// A rewarded-video button with its waiter, dimmed or hidden behind a loading picture.
std::string ButtonScene(const char* waitVisual)
{
    // The style is pasted into the JSON as it is, so it must be a plain name such as
    // FadeWhileWait. The ids on the button's group and the picture are what the waiter's two
    // references resolve to.
    return std::string(R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "VideoButton", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"},
           {"type": "Button", "id": "button"}, {"type": "CanvasGroup", "id": "group"}]},
        {"name": "Loading", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "loading"}]},
        {"name": "Waiter", "components": [{"type": "RewardedVideoWaiter", "waitVisual": ")") +
           waitVisual + R"(", "loadImage": {"ref": "loading"}, "disableWhileWait": {"ref": "group"}}]}]}]})";
}

class RewardedVideoWaiterTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        platform::Services::Install<platform::ScriptedPublisherSdk>().Initialize();
        AddScene("Boot", kBoot);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        Frames(2);
    }
    void TearDown() override
    {
        // The time scale is global, so a test that paused the game would otherwise leave the next
        // one paused.
        engine::Time::SetTimeScale(1.0f);
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    // Returns a reference, so it uses EXPECT_TRUE: the ASSERT macros work only in functions that
    // return void.
    RewardedVideoWaiter& Load(const char* waitVisual)
    {
        AddScene("Level", ButtonScene(waitVisual));
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
        waiter = engine::FindObjectOfType<RewardedVideoWaiter>();
        // The argument includes inactive objects; in the RotateLoadImage style the button is
        // already switched off after the first frame.
        button = engine::FindObjectOfType<engine::Button>(true);
        // Counts the presses that get through, so a test can tell an ignored tap from a delivered
        // one.
        button->onClick().Add([this] { ++presses; });
        return *waiter;
    }
    [[nodiscard]] engine::CanvasGroup& Group() const { return *waiter->disableWhileWait; }
    [[nodiscard]] engine::GameObject& Loading() const { return waiter->loadImage->gameObject(); }
    // The loading picture's turn about its forward axis, in degrees.
    [[nodiscard]] float LoadingAngle() const { return glm::degrees(glm::roll(Loading().transform().localRotation())); }

    platform::ScriptedAdMediation* ads = nullptr;
    RewardedVideoWaiter* waiter = nullptr;
    engine::Button* button = nullptr;
    int presses = 0;
};

TEST_F(RewardedVideoWaiterTest, AFadedButtonIgnoresTapsUntilALateVideoArrivesAndFollowsEveryChangeWithinAStep)
{
    Load("FadeWhileWait");
    // Ten steps without a video, so the faded state has to last and not just appear.
    Frames(120);
    EXPECT_FLOAT_EQ(Group().alpha(), 0.5f) << "no video for two seconds";
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(button->gameObject().activeSelf()) << "a faded button stays in view";

    // Ends on true, so the press after the loop meets an active button.
    for (const bool available : {true, false, true}) {
        ads->SetRewardedAvailable(available);
        Frames(12); // 0.2 s
        EXPECT_FLOAT_EQ(Group().alpha(), available ? 1.0f : 0.5f) << available;
        EXPECT_EQ(Group().interactable(), available);
    }
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(presses, 1);
}

TEST_F(RewardedVideoWaiterTest, AVideoThatArrivesWhileTheGameIsPausedIsShownWithinAStepOfRealTime)
{
    Load("FadeWhileWait");
    // Game time stands still from here, so a wait measured in game time would not end and the
    // arrival would go unnoticed.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    ads->SetRewardedAvailable(true);
    Frames(12);
    EXPECT_FLOAT_EQ(Group().alpha(), 1.0f);
    EXPECT_TRUE(Group().interactable());
}

TEST_F(RewardedVideoWaiterTest, TheLoadingPictureTurnsTwentyDegreesAStepKeepsItsAngleWhileSwitchedOffAndMakesWayForTheButton)
{
    Load("RotateLoadImage");
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_TRUE(Loading().activeSelf());
    // Waits end at 0.2 s steps from the enabling; each reading falls between two steps.
    Frames(5);
    // Six frames after the load, about 0.1 s, which is the middle of a step; readings whole steps
    // apart then stay clear of the step edges.
    const float first = LoadingAngle();
    Frames(12);
    // The turn is negative, so adding 20 cancels one step. The remainder folds the result into
    // plus or minus 180: going from -170 to 170 gives 340, and with 20 added that is 360, which
    // folds to 0.
    EXPECT_NEAR(std::remainder(LoadingAngle() - first + 20.0f, 360.0f), 0.0f, 0.5f);
    // Three more steps, which with the one before make four turns of 20 degrees, or 80 since the
    // first reading.
    Frames(36);
    const float turned = LoadingAngle();
    EXPECT_NEAR(std::remainder(turned - first + 80.0f, 360.0f), 0.0f, 0.5f);

    waiter->SetEnabled(false);
    // Five steps' worth of time, in which the angle must not move.
    Frames(60);
    EXPECT_NEAR(std::remainder(LoadingAngle() - turned, 360.0f), 0.0f, 0.01f) << "no turn while switched off";
    waiter->SetEnabled(true);
    // Read without running a frame: switching the waiter on makes one turn at once, starting from
    // the kept angle.
    EXPECT_NEAR(std::remainder(LoadingAngle() - turned + 20.0f, 360.0f), 0.0f, 0.5f) << "goes on from the angle it had";

    ads->SetRewardedAvailable(true);
    // One step is enough for the swap: the button comes back and the picture goes.
    Frames(12);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_FALSE(Loading().activeSelf());
}

} // namespace
} // namespace game::testing
