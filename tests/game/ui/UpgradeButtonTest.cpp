/*
 * Checks the upgrade buttons on the main screen from price to stored level. A test sets the money
 * and sometimes a stored level, calls Visit to open the screen, taps a button and compares its
 * look with the wallet, the level and the ad calls. The look follows from these: affordable means
 * buyable, too little money means a free step for a video, a used video step means rest until the
 * next visit, and the table's end means maximum. Money and levels carry over from one Visit to the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeButtonsHolder.h"
#include "game/ui/MainScreenFixture.h"
#include "platform/doubles/ScriptedAdMediation.h"

namespace game::testing {

namespace {

using Kind = platform::AdEvent::Kind;
using Call = platform::ScriptedAdMediation::Call;

// How a button looks to a player.
struct Look {
    // The three flags together tell the states apart; a single one does not, since a buyable and a
    // free button are both pressable.
    bool pressable;
    bool costShown;
    bool freeShown;
    bool operator==(const Look&) const = default;
};
Look LookOf(const UpgradeButton& button)
{
    return {button.buttons.front()->interactable(), button.costText->gameObject().activeSelf(), button.freeText->activeSelf()};
}
// Lets gtest print the flags by name when a comparison of two looks fails.
std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << "{pressable " << look.pressable << ", cost " << look.costShown << ", free " << look.freeShown << "}";
}
constexpr Look kBuyable{true, true, false};
constexpr Look kFree{true, false, true};
// Differs from kBuyable only in not being pressable: the price still shows while the button rests.
// kMaxLevel hides the price too.
constexpr Look kInactive{false, true, false};
constexpr Look kMaxLevel{false, false, false};

class UpgradeButtonTest : public MainScreenFixture {
protected:
    // A tap on the button as the player makes it, then the frames the video takes to answer.
    static void Tap(UpgradeButton& button, int frames = 6)
    {
        button.buttons.front()->Press();
        Frames(frames);
    }
};

TEST_F(UpgradeButtonTest, ExactlyEnoughPaysOneStepThenAVideoGivesOneFreeStepThenTheButtonRestsForTheVisit)
{
    // Equals the first price, so this is the edge at which a step can still be paid.
    SetMoney(100);
    ads->SetRewardedAvailable(true);
    Visit();
    UpgradeButton& damage = Button(UpgradeType::DamageMultiplierUpgrade);
    EXPECT_EQ(LookOf(damage), kBuyable);
    // The label counts from 1 and the stored level from 0, so a stored 0 reads LEVEL 1.
    EXPECT_EQ(damage.levelText->text(), "LEVEL 1");
    EXPECT_EQ(damage.costText->text(), "100");

    Tap(damage);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Level(UpgradeType::DamageMultiplierUpgrade), 1);
    // The balance is now 0, so the same button turns to the video offer without a new visit.
    EXPECT_EQ(LookOf(damage), kFree);
    EXPECT_EQ(damage.levelText->text(), "LEVEL 2");

    Tap(damage);
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo Attack_Upgrade"), 1);
    EXPECT_EQ(Level(UpgradeType::DamageMultiplierUpgrade), 2);
    EXPECT_EQ(Money(), 0) << "the video step is free";
    EXPECT_EQ(LookOf(damage), kInactive);
    // A tap on the resting button must neither pay nor ask for a video.
    Tap(damage);
    EXPECT_EQ(Level(UpgradeType::DamageMultiplierUpgrade), 2);

    Visit();
    EXPECT_EQ(LookOf(Button(UpgradeType::DamageMultiplierUpgrade)), kFree) << "a new visit offers the video step again";
}

TEST_F(UpgradeButtonTest, OneCoinShortOffersTheVideoAtOnceForEachUpgradeWithItsOwnPlacement)
{
    struct Row {
        UpgradeType type;
        const char* placement;
    };
    const Row rows[] = {{UpgradeType::DamageMultiplierUpgrade, "Attack_Upgrade"},
                        {UpgradeType::MoneyBonusUpgrade, "Coin_Upgrade"},
                        {UpgradeType::PlayerHealthUpgrade, "Health_Upgrade"}};
    // One below the price of 100, so no button can be bought. The three rows share one visit,
    // which shows that using up one button's video step leaves the others' offers open.
    SetMoney(99);
    ads->SetRewardedAvailable(true);
    Visit();
    for (const Row& row : rows) {
        UpgradeButton& button = Button(row.type);
        EXPECT_EQ(LookOf(button), kFree) << row.placement;
        Tap(button);
        EXPECT_EQ(ads->CountCalls(std::string("ShowRewardedVideo ") + row.placement), 1);
        EXPECT_EQ(Level(row.type), 1) << row.placement;
        EXPECT_EQ(LookOf(button), kInactive) << row.placement;
    }
    EXPECT_EQ(Money(), 99);
}

TEST_F(UpgradeButtonTest, ABalanceSpentElsewhereAfterTheButtonArmedSpendsNothingAndTurnsItToTheVideoOffer)
{
    SetMoney(100);
    Visit();
    UpgradeButton& health = Button(UpgradeType::PlayerHealthUpgrade);
    ASSERT_EQ(LookOf(health), kBuyable);
    // Changes the wallet without telling the button, which still looks buyable. The press
    // therefore has to check the balance again: 99 is below 100, so it takes nothing and only
    // changes the offer.
    PlayerWallet::DecreaseCurrency(Currency::Money, 1); // a purchase in the shop on the same screen
    Tap(health, 1);
    EXPECT_EQ(Money(), 99);
    EXPECT_EQ(Level(UpgradeType::PlayerHealthUpgrade), 0);
    EXPECT_EQ(LookOf(health), kFree);
    EXPECT_EQ(ads->CountCalls("ShowRewardedVideo Health_Upgrade"), 0) << "the short press itself asks for nothing";
}

TEST_F(UpgradeButtonTest, AVideoThatFailsOnlyRefreshesAndOneThatRewardsTwiceGivesOneStep)
{
    SetMoney(0);
    ads->SetRewardedAvailable(true);
    Visit();
    UpgradeButton& money = Button(UpgradeType::MoneyBonusUpgrade);
    // Set up before the tap; the failed showing must give no step and must not use up the visit's
    // video offer.
    ads->Script(Call::ShowRewardedVideo, {platform::AdEvent::Failure(Kind::RewardedShowFailed, {"no fill", platform::AdErrorCode::kShowFailed})});
    Tap(money);
    EXPECT_EQ(Level(UpgradeType::MoneyBonusUpgrade), 0);
    EXPECT_EQ(LookOf(money), kFree) << "the offer stays open";

    // One showing that reports its reward twice. Together with the double press below there are
    // two chances for an extra step, and the level must still end at 1.
    ads->Script(Call::ShowRewardedVideo, {platform::AdEvent::Of(Kind::RewardedOpened), platform::AdEvent::Rewarded("Coin_Upgrade"),
                                          platform::AdEvent::Rewarded("Coin_Upgrade"), platform::AdEvent::Of(Kind::RewardedClosed)});
    money.buttons.front()->Press();
    money.buttons.front()->Press(); // before the video opens
    Frames(10);
    EXPECT_EQ(Level(UpgradeType::MoneyBonusUpgrade), 1);
    EXPECT_EQ(LookOf(money), kInactive);
}

TEST_F(UpgradeButtonTest, TheLastStepShowsTheMaximumAndAStoredLevelPastTheTableReadsAsItsLastStepAndStaysStored)
{
    // Levels count from 0, so 12 steps end at index 11.
    const int last = 11; // the shipped tables have 12 steps
    struct Row {
        int stored;
        Look look;
        const char* levelText;
        int readLevel;
    };
    // The stored level is clamped for reading: 51 reads as 11 and -3 as 0. The row with 10 is the
    // last one that can still be bought.
    const Row rows[] = {
        {last - 1, kBuyable, "LEVEL 11", last - 1},
        {last, kMaxLevel, "MAX LEVEL", last},
        {last + 40, kMaxLevel, "MAX LEVEL", last},
        {-3, kBuyable, "LEVEL 1", 0},
    };
    for (const Row& row : rows) {
        SetMoney(100000);
        // Written before Visit, so the screen opens with this level.
        engine::Prefs::SetInt("DamageMultiplierUpgradeLevel", row.stored);
        Visit();
        UpgradeButton& damage = Button(UpgradeType::DamageMultiplierUpgrade);
        EXPECT_EQ(LookOf(damage), row.look) << row.stored;
        EXPECT_EQ(damage.levelText->text(), row.levelText) << row.stored;
        // The multiplier uses the clamped level: 11 and 51 both give 1.0 + 0.1 x 11 = 2.1, while
        // -3 gives 1.0.
        EXPECT_NEAR(GameConstants::DamageMultiplier(), 1.0f + 0.1f * static_cast<float>(row.readLevel), 1e-4f) << row.stored;
        Tap(damage, 1);
        // At or past the end the tap must leave the store as it was, so 51 stays 51 although it
        // reads as 11.
        if (row.stored >= last) {
            EXPECT_EQ(Level(UpgradeType::DamageMultiplierUpgrade), row.stored) << "never raised, never rewritten";
        }
    }
    // Relies on the negative row being the last in the table, as the store still holds what its
    // tap wrote.
    EXPECT_EQ(Level(UpgradeType::DamageMultiplierUpgrade), 1) << "the negative level read as 0 and was raised to 1";
    engine::Prefs::SetInt("DamageMultiplierUpgradeLevel", last - 1);
    Visit();
    Tap(Button(UpgradeType::DamageMultiplierUpgrade), 1);
    EXPECT_EQ(LookOf(Button(UpgradeType::DamageMultiplierUpgrade)), kMaxLevel) << "the paid step to the last level shows the maximum";
}

TEST_F(UpgradeButtonTest, WithoutProgressionTablesTheButtonShowsTheMaximumAndAPressChangesNothing)
{
    // Holds the level UI and an Observer but nothing that supplies the progression tables.
    AddScene("Bare", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}, {"prefab": "prefabs/ui/LevelUI.json"}]})");
    SetMoney(1000);
    Visit(); // boots
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Bare"));
    Frames(1);
    UpgradeButton& health = Button(UpgradeType::PlayerHealthUpgrade);
    EXPECT_EQ(LookOf(health), kMaxLevel);
    // Called directly, because a press would stop at the button that is not interactable and never
    // test what Upgrade does without a table.
    health.Upgrade();
    EXPECT_EQ(Level(UpgradeType::PlayerHealthUpgrade), 0);
    EXPECT_EQ(Money(), 1000);
}

} // namespace
} // namespace game::testing
