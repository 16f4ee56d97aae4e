// The back key (Esc in the window) on the shipped level's windows: it presses the button a
// player would press to decline or close the open window, and the game goes on as after that
// press; with no window open it is not taken.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/data/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "game/devtools/DevelopWindow.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/ui/GunProgressWindow.h"
#include "game/ui/RewardedPanel.h"
#include "game/ui/WindowManager.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/FirstLevelFixture.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// The shipped game booted into its first level under a stored shown level number.
class WindowsBackKeyTest : public FirstLevelFixture {
protected:
    void Boot(int shownLevel)
    {
        BootIntoFirstLevel(shownLevel);
        if (HasFatalFailure())
            return;
        Observer::Instance()->OnLoadNextScene.Add([this] { ++nextSceneRequests; });
    }
    // The level won and the chain brought to the gun progress window.
    static GunProgressWindow& ShowGunProgress()
    {
        Observer* hub = Observer::Instance();
        hub->OnStartGame.Raise();
        hub->CallOnWinLevel();
        Frames(1);
        WindowManager::Instance()->Show<GunProgressWindow>();
        Frames(1);
        return *engine::FindObjectOfType<GunProgressWindow>();
    }

    int nextSceneRequests = 0;
};

TEST_F(WindowsBackKeyTest, BackPressesTheOpenWindowsDeclineButtonAndTheGameGoesOnAsAfterThatPress)
{
    struct Case {
        const char* name;
        int shownLevel;
        std::function<bool()> open;   // opens the window; true when it is open
        std::function<bool()> closed; // the window is closed as its button closes it
        int nextSceneRequests;        // the chain after the press
    };
    const Case cases[] = {
        {"the shop: its close button", 2,
         [] {
             engine::FindObjectOfType<Shop>()->OpenShop();
             return engine::FindObjectOfType<Shop>()->IsOpen();
         },
         [] { return !engine::FindObjectOfType<Shop>()->IsOpen(); }, 0},
        {"the gun progress window before the offers: next, and on to the next level", 4, [] { return ShowGunProgress().IsOpen(); },
         [] { return !engine::FindObjectOfType<GunProgressWindow>()->IsOpen(); }, 1},
        {"the developer window: its close button", 2,
         [] {
             DevelopWindow* window = engine::FindObjectOfType<DevelopWindow>();
             window->container->SetActive(true);
             return window->IsOpen();
         },
         [] { return !engine::FindObjectOfType<DevelopWindow>()->IsOpen(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(c.shownLevel);
        EXPECT_FALSE(engine::BackKey::Press()) << "nothing is open before";
        ASSERT_TRUE(c.open());
        EXPECT_TRUE(engine::BackKey::Press());
        Frames(2);
        EXPECT_TRUE(c.closed());
        EXPECT_EQ(nextSceneRequests, c.nextSceneRequests);
        EXPECT_FALSE(engine::BackKey::Press()) << "nothing is open after";
        // A new install for the next window: the way on moved the stored level sequence.
        engine::Engine::Reset();
        platform::Services::UninstallAll();
        engine::Prefs::DeleteAll();
        nextSceneRequests = 0;
    }
}

TEST_F(WindowsBackKeyTest, AnOfferWhoseNoThanksIsNotShownYetKeepsTheBackPressAndIsDeclinedOnceItShows)
{
    Boot(5);
    GunProgressWindow& window = ShowGunProgress();
    ASSERT_TRUE(window.IsOpen());
    const RewardedPanel* offer = window.OpenOffer();
    ASSERT_NE(offer, nullptr) << "from the fifth shown level the window makes an offer";
    EXPECT_TRUE(engine::BackKey::Press()) << "taken, though there is nothing to press yet";
    Frames(2);
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(nextSceneRequests, 0);
    Frames(static_cast<int>(offer->showDelay * 60.0f) + 10);
    ASSERT_TRUE(offer->noThanksButton->gameObject().activeInHierarchy());
    // The decline closes the window and the chain goes on to the next level, whose load takes
    // this scene, window and all.
    const engine::Ref<GunProgressWindow> held(&window);
    EXPECT_TRUE(engine::BackKey::Press());
    Frames(2);
    EXPECT_EQ(nextSceneRequests, 1) << "the offer is declined and the game goes on once";
    if (const GunProgressWindow* still = held.Get()) {
        EXPECT_EQ(still->OpenOffer(), nullptr) << "the offer is declined";
    }
}

} // namespace
} // namespace game::testing
