/*
 * Checks what the upgrade buttons do as a group: a paid step on one has to update the others, and
 * the whole holder has to be absent on the first level and once play starts. The tests open the
 * main screen with Visit and act through a button press or the Observer's events.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/Observer.h"
#include "game/ui/MainScreenFixture.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeButtonsHolder.h"

namespace game::testing {
namespace {

using UpgradeButtonsHolderTest = MainScreenFixture;

// Free: pressable for a video, its price hidden.
bool OffersVideo(const UpgradeButton& button) { return button.buttons.front()->interactable() && !button.costText->gameObject().activeSelf(); }

TEST_F(UpgradeButtonsHolderTest, APaidStepRefreshesTheOtherButtonsWhosePriceTurnsUnaffordable)
{
    // Enough for one step at 100 but not two: 150 - 100 leaves 50, so the other two must turn from
    // their price to the video.
    SetMoney(150);
    Visit();
    int clicks = 0;
    Observer::Instance()->OnUpgradeButtonClicked.Add([&clicks] { ++clicks; });
    // No frame runs between this press and the checks, so the other buttons have to refresh within
    // the press itself.
    Button(UpgradeType::DamageMultiplierUpgrade).buttons.front()->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Money(), 50);
    EXPECT_TRUE(OffersVideo(Button(UpgradeType::MoneyBonusUpgrade)));
    EXPECT_TRUE(OffersVideo(Button(UpgradeType::PlayerHealthUpgrade)));
}

TEST_F(UpgradeButtonsHolderTest, TheButtonsAreNotOfferedOnTheFirstLevelAndGoWhenTheLevelStarts)
{
    engine::Prefs::SetInt("currentUILevel", 1);
    Visit();
    // The search skips inactive objects, so null means there is no active holder.
    EXPECT_EQ(engine::FindObjectOfType<UpgradeButtonsHolder>(), nullptr);
    // Level 2 is the first to show the buttons; the holder found here is the one OnStartGame must
    // then take away.
    engine::Prefs::SetInt("currentUILevel", 2);
    Visit();
    ASSERT_NE(engine::FindObjectOfType<UpgradeButtonsHolder>(), nullptr);
    Observer::Instance()->OnStartGame.Raise();
    EXPECT_EQ(engine::FindObjectOfType<UpgradeButtonsHolder>(), nullptr);
}

} // namespace
} // namespace game::testing
