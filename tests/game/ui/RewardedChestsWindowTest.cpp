/*
 * Drives the rewarded chests window through the booted game's own flow: keys go into the store,
 * the game boots, the gun progress window is shown and hidden, and its hand-over brings up the
 * chests. The tests then press chest and offer buttons and read back keys, money, the stored chest
 * number and the fixture's count of next-scene requests. One test follows a full round of three
 * keys, a video and three more keys; the other covers the early exits. Leaving may replace the
 * scene, so checks after that point go through an engine::Ref.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/GunProgress.h"
#include "game/ui/ChestButton.h"
#include "game/ui/GunProgressWindow.h"
#include "game/ui/RewardedChestsWindow.h"
#include "game/ui/RewardedPanel.h"
#include "game/ui/ShippedGameFixture.h"
#include "game/ui/WindowManager.h"

namespace game::testing {
namespace {

using Call = platform::ScriptedAdMediation::Call;

// The shipped level UI after a win, from the window before the chests on.
class RewardedChestsWindowTest : public ShippedGameFixture {
protected:
    RewardedChestsWindow& EnterWithKeys(int keys)
    {
        // Stored ahead of Boot, so the run starts with these keys as if an earlier run had earned
        // them.
        engine::Prefs::SetInt("Key", keys);
        Boot();
        GunProgressWindow& progress = *engine::FindObjectOfType<GunProgressWindow>();
        WindowManager::Instance()->Show<GunProgressWindow>();
        progress.Hide(); // hands over once, also when it had nothing to offer and left already
        return *engine::FindObjectOfType<RewardedChestsWindow>();
    }
    // Goes through the chest's own button, so the window decides about keys just as it does for a
    // player's tap. The index counts from 0 and is not checked here.
    static void Open(RewardedChestsWindow& window, int chest) { window.chestButtons[static_cast<std::size_t>(chest)]->button->Press(); }
    [[nodiscard]] static int OpenedChests(const RewardedChestsWindow& window)
    {
        return static_cast<int>(std::count_if(window.chestButtons.begin(), window.chestButtons.end(), [](const auto& chest) { return chest->IsOpened(); }));
    }
    // Whether the window still shows: the next scene may already have replaced it.
    [[nodiscard]] static bool StillOpen(const engine::Ref<RewardedChestsWindow>& window) { return window && window->IsOpen(); }
    [[nodiscard]] static int ChestNumber() { return engine::Prefs::GetInt(PreferenceKeys::PrefsCurrentChestNumber); }
};

TEST_F(RewardedChestsWindowTest, ThreeKeysOpenThreeChestsThenOneOfferOfThreeMoreAfterWhichTheWindowGoesOnOnceASecondLater)
{
    RewardedChestsWindow& window = EnterWithKeys(3);
    ASSERT_TRUE(window.IsOpen());
    ASSERT_EQ(window.chestButtons.size(), 9U);
    for (int chest = 0; chest < 3; ++chest)
        Open(window, chest);
    Open(window, 0); // an opened chest takes no key
    EXPECT_EQ(OpenedChests(window), 3);
    EXPECT_EQ(Keys(), 0);
    // Only the floor is fixed, 3 x 50 = 150, because each chest may hold a larger amount.
    EXPECT_GE(Money(), 150) << "three chests of 50, 100 or 200";
    ASSERT_TRUE(window.OffersKeys());
    Open(window, 3); // no key: nothing opens and the offer is not made again
    EXPECT_EQ(OpenedChests(window), 3);

    window.rewardedPanel->getRewardButton->Press();
    // The scripted video answers over some frames, so the keys are read only after these have run.
    Frames(10);
    EXPECT_EQ(Keys(), 3);
    EXPECT_TRUE(window.AlreadyGotNewKeys());
    for (int chest = 3; chest < 6; ++chest)
        Open(window, chest);
    EXPECT_EQ(ChestNumber(), 6);
    EXPECT_TRUE(GunProgress::IsGunUnlockedToUse(GunType::InflationGun)) << "chest 5 holds the inflation gun";
    // Chests 6 to 8 are still closed, but chests 3 to 5 have used up the second set of keys.
    for (int press = 0; press < 3; ++press)
        Open(window, 6 + press); // presses within the last second change nothing
    EXPECT_EQ(OpenedChests(window), 6);
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo RewardedChestsPanel_GetKeys"), 1) << "the keys are offered once";
    // At 60 frames a second this is about 0.83 s, so the window must still stand. The 15 frames
    // further down make 65, about 1.08 s, which is past the one-second wait.
    Frames(50);
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(nextSceneRequests, 0);
    const engine::Ref<RewardedChestsWindow> shown(&window);
    Frames(15);
    EXPECT_FALSE(StillOpen(shown));
    EXPECT_EQ(nextSceneRequests, 1) << "the city offer is not due on level 1 and goes on";
    // If the object outlived its closing, a second Hide must not raise another request.
    if (RewardedChestsWindow* left = shown.Get())
        left->Hide();
    Frames(60);
    EXPECT_EQ(nextSceneRequests, 1) << "one hand-over per showing";
}

TEST_F(RewardedChestsWindowTest, TooFewKeysADeclinedOfferAndAFailedVideoAllGoOnAtOnce)
{
    struct Case {
        const char* what;
        int keys;
        bool declines;
    };
    const Case cases[] = {{"two keys", 2, false}, {"declined", 3, true}, {"video fails", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also sets nextSceneRequests back to 0; without that the second case would count 2 where
        // 1 is expected.
        Reinstall();
        // Written after Reinstall, which empties the store. Opening three chests must then give 3,
        // not -7 + 3 = -4.
        engine::Prefs::SetInt(std::string(PreferenceKeys::PrefsCurrentChestNumber), -7); // an edited store
        RewardedChestsWindow& window = EnterWithKeys(c.keys);
        const engine::Ref<RewardedChestsWindow> shown(&window);
        // With two keys the window has already gone on by itself, so there is nothing to press and
        // both keys stay in the wallet.
        if (c.keys >= 3) {
            for (int chest = 0; chest < 3; ++chest)
                Open(window, chest);
            EXPECT_EQ(ChestNumber(), 3) << "a negative count starts from none";
            RewardedPanel& offer = *window.rewardedPanel;
            if (c.declines) {
                // The no-thanks button shows only after a delay, so a little over two seconds pass
                // before it is pressed.
                Frames(130);
                offer.noThanksButton->Press();
            } else {
                // Scripted before the press, since the press is what asks for the video.
                ads->Script(Call::ShowRewardedVideo, platform::ScriptedAdMediation::Answer(Call::ShowRewardedVideo, platform::ScriptedAnswer::Fail));
                offer.getRewardButton->Press();
                Frames(5);
            }
        }
        EXPECT_FALSE(StillOpen(shown));
        EXPECT_EQ(nextSceneRequests, 1);
        EXPECT_EQ(Keys(), c.keys >= 3 ? 0 : c.keys);
    }
}

} // namespace
} // namespace game::testing
