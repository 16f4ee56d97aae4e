#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "engine/data/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/progression/GunProgress.h"
#include "game/ui/GunProgressWindow.h"
#include "game/ui/RewardedPanel.h"
#include "game/ui/WindowManager.h"
#include "game/ui/bars/NextGunProgressBar.h"
#include "game/ui/FirstLevelFixture.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// The shipped game booted into its first level under a stored shown level number, the level
// won and the chain brought to the gun progress window. A fresh store leaves the second gun of
// the table one win away, so this win completes it: the window offers its unlock.
class GunProgressWindowTest : public FirstLevelFixture {
protected:
    void Boot(int shownLevel)
    {
        BootIntoFirstLevel(shownLevel);
        if (HasFatalFailure())
            return;
        Observer* hub = Observer::Instance();
        hub->OnLoadNextScene.Add([this] { ++nextSceneRequests; });
        window = engine::FindObjectOfType<GunProgressWindow>();
        ASSERT_NE(window, nullptr);
        hub->OnStartGame.Raise();
        hub->CallOnWinLevel();
        Frames(1);
        WindowManager::Instance()->Show<GunProgressWindow>();
        Frames(1);
        ASSERT_TRUE(window->IsOpen());
    }
    [[nodiscard]] bool NextButtonShown() const { return window->nextButton->gameObject().activeInHierarchy(); }
    [[nodiscard]] bool AskedFor(const std::string& call) const
    {
        const auto& calls = ads->calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    GunProgressWindow* window = nullptr;
    int nextSceneRequests = 0;
};

TEST_F(GunProgressWindowTest, EarlyLevelsShowTheBarAndOnlyTheNextButton)
{
    Boot(4);
    EXPECT_TRUE(NextButtonShown());
    EXPECT_EQ(window->OpenOffer(), nullptr);
    Frames(120);
    EXPECT_EQ(window->OpenOffer(), nullptr) << "no offer appears later either";
    window->nextButton->Press();
    Frames(2);
    EXPECT_FALSE(AskedFor("ShowInterstitial"));
    EXPECT_EQ(nextSceneRequests, 1);
}

TEST_F(GunProgressWindowTest, AWinThatCompletesTheGunOffersItsUnlockFromTheFifthLevel)
{
    Boot(5);
    EXPECT_FALSE(NextButtonShown());
    ASSERT_NE(window->OpenOffer(), nullptr);
    EXPECT_EQ(window->OpenOffer(), window->unlockRewardedPanel.Get());
    EXPECT_EQ(window->ProgressedGunType(), GunType::LightningGun);
}

// The first level's window shows the gun the bar leads to, not a plain square.
TEST_F(GunProgressWindowTest, OnTheFirstLevelTheIconIsThePictureOfTheNextGun)
{
    Boot(1);
    const engine::Image* icon = window->nextGunProgress->nextGunIcon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(window->ProgressedGunType(), GunType::LightningGun);
    EXPECT_EQ(icon->drawSprite(), GunProgress::GunImage(GunType::LightningGun));
    EXPECT_FALSE(icon->drawSprite().empty());
    EXPECT_TRUE(icon->gameObject().activeInHierarchy());
}

// Every way the window can be left, with the extra hides a second finger, a late callback or a
// delayed hide add on top; the chain goes on exactly once.
struct LeaveCase {
    const char* name;
    int shownLevel;
    bool videoRewards;
    std::function<void(GunProgressWindow&)> leave;
};

class GunProgressWindowLeaveTest : public GunProgressWindowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GunProgressWindowLeaveTest, HandsOverOnce)
{
    const LeaveCase& leave = GetParam();
    Boot(leave.shownLevel);
    ads->SetRewardedAvailable(leave.videoRewards);
    leave.leave(*window);
    // Past the delayed hide and any interstitial; the next scene replaces the window meanwhile.
    Frames(360);
    EXPECT_EQ(nextSceneRequests, 1) << leave.name;
}

const auto kPressNextTwice = [](GunProgressWindow& w) {
    w.nextButton->Press();
    w.nextButton->Press();
    w.Hide();
};
const auto kGetTwiceThenHide = [](GunProgressWindow& w) {
    w.unlockRewardedPanel->getRewardButton->Press();
    w.unlockRewardedPanel->getRewardButton->Press();
    w.Hide();
};
const auto kGetThenWait = [](GunProgressWindow& w) { w.unlockRewardedPanel->getRewardButton->Press(); };
const auto kNoThanks = [](GunProgressWindow& w) {
    w.ShowInterAndClose();
    w.ShowInterAndClose();
    w.Hide();
};

INSTANTIATE_TEST_SUITE_P(Leaves, GunProgressWindowLeaveTest,
                         ::testing::Values(LeaveCase{"next button on an early level", 2, false, kPressNextTwice},
                                           LeaveCase{"rewarded unlock, then a direct hide", 6, true, kGetTwiceThenHide},
                                           LeaveCase{"rewarded unlock and its delayed hide", 6, true, kGetThenWait},
                                           LeaveCase{"refused video", 6, false, kGetTwiceThenHide},
                                           LeaveCase{"no thanks and the interstitial", 7, true, kNoThanks}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
} // namespace game::testing
