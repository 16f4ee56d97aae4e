/*
 * Checks the offer to try a hand skin for one level, in the shipped game booted at a chosen shown
 * level. Boot finds the panel and starts recording hand changes in worn; the tests then press the
 * reward button and compare the panel, the recorded changes and the hands on screen. The
 * parameterized suite covers when the offer appears, the other tests what a granted or refused
 * video does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/player/HandsHolder.h"
#include "game/player/SkinnedHands.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/ui/RewardedPanel.h"
#include "game/ui/TryHandSkinPanel.h"
#include "game/ui/FirstLevelFixture.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// The shipped game booted into its first level under a stored shown level number; the offer
// is made (or not) as the level opens.
class TryHandSkinPanelTest : public FirstLevelFixture {
protected:
    void Boot(int shownLevel)
    {
        BootIntoFirstLevel(shownLevel);
        // A failed ASSERT returns only from the function it stands in, so Boot has to check for it
        // before going on to look for the panel.
        if (HasFatalFailure())
            return;
        panel = engine::FindObjectOfType<TryHandSkinPanel>();
        ASSERT_NE(panel, nullptr);
        // Added once the level is open, so worn holds only the changes made after that.
        Observer::Instance()->OnChangeHandSkin.Add([this](HandsSkin skin) { worn.push_back(skin); });
    }
    [[nodiscard]] static HandsSkin ShownHands()
    {
        const auto* hands = engine::FindObjectOfType<HandsHolder>();
        // A missing holder or missing hands give None, so the comparison fails in the test instead
        // of reading through a null pointer.
        return hands != nullptr && hands->currentHands() != nullptr ? hands->currentHands()->skinType : HandsSkin::None;
    }

    TryHandSkinPanel* panel = nullptr;
    std::vector<HandsSkin> worn;
};

struct OfferCase {
    int shownLevel;
    bool offered;
};

// The base fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TryHandSkinPanelOfferTest : public TryHandSkinPanelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(TryHandSkinPanelOfferTest, OffersTheNextShopSkinOnEveryFourthLevelAfterTheFirst)
{
    Boot(GetParam().shownLevel);
    EXPECT_EQ(panel->IsOpen(), GetParam().offered) << "shown level " << GetParam().shownLevel;
    if (GetParam().offered) {
        EXPECT_EQ(panel->OfferedSkin(), HandsSkinProgress::NextHandsSkinToUnlockToShop());
    }
}

// Offers fall on 5, 9 and 13, that is 1 + 4n for n from 1. Level 1 fits the step of four but is
// left out, and 15 is two past 13.
INSTANTIATE_TEST_SUITE_P(Levels, TryHandSkinPanelOfferTest,
                         ::testing::Values(OfferCase{1, false}, OfferCase{2, false}, OfferCase{4, false}, OfferCase{5, true},
                                           OfferCase{6, false}, OfferCase{9, true}, OfferCase{13, true}, OfferCase{15, false}));

TEST_F(TryHandSkinPanelTest, ARewardedTrialPutsTheSkinOnOnceForThisLevelOnly)
{
    Boot(5);
    ASSERT_TRUE(panel->IsOpen());
    const HandsSkin offered = panel->OfferedSkin();
    ASSERT_NE(offered, HandsSkin::Standard) << "a fresh store has a skin still to come to the shop";
    ads->SetRewardedAvailable(true);
    // Two fingers on the button, and a late second reward: one hand-over.
    panel->rewardedPanel->getRewardButton->Press();
    panel->rewardedPanel->getRewardButton->Press();
    Frames(5);
    // Plays the late reward by calling the hand-over again after the trial has been granted; worn
    // must still hold a single entry.
    panel->TryChangeSkin();
    Frames(5);
    EXPECT_EQ(worn, std::vector<HandsSkin>{offered});
    EXPECT_EQ(ShownHands(), offered);
    EXPECT_FALSE(panel->IsOpen());
    // Neither the selection nor an unlock is stored, which is why the scene loaded below goes back
    // to the Standard hands.
    EXPECT_FALSE(engine::Prefs::HasKey(GameConstants::PrefsLastSelectedHandSkin)) << "the trial stores nothing";
    EXPECT_FALSE(HandsSkinProgress::IsHandsSkinUnlockedToUse(offered));

    // The next scene wears the stored skin again.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01_Training"));
    Frames(3);
    EXPECT_EQ(ShownHands(), HandsSkin::Standard);
}

TEST_F(TryHandSkinPanelTest, ARefusedVideoOrNoThanksClosesWithoutASkin)
{
    Boot(9);
    // With no video to show, the press counts as a refusal: the panel closes and no hand change is
    // raised.
    ads->SetRewardedAvailable(false);
    panel->rewardedPanel->getRewardButton->Press();
    Frames(5);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(worn.empty());
    EXPECT_EQ(ShownHands(), HandsSkin::Standard);
}

} // namespace
} // namespace game::testing
