/*
 * Checks the balances of money, candy and keys: how amounts are added and taken, where sums stop,
 * which texts name a currency and when the displays are told. A balance sits in preferences under
 * its currency's name, and several tests read or write that key directly to bypass the wallet.
 * Tests that count notices call Load first, since it brings up the hub and listens to
 * OnMoneyChanged; the others need storage alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"

namespace game::testing {
namespace {

class Wallet : public GameFixture {
protected:
    // A scene with the hub; counts its change notices.
    void Load()
    {
        AddScene("Hub", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hub"));
        Observer::Instance()->OnMoneyChanged.Add([this] { ++notices; });
    }
    int notices = 0;
};

TEST_F(Wallet, AFreshInstallHoldsNothingOfAnyCurrency)
{
    for (Currency currency : {Currency::Money, Currency::Candy, Currency::Key})
        EXPECT_EQ(PlayerWallet::GetCurrency(currency), 0);
}

TEST_F(Wallet, EveryChangeIsStoredUnderTheCurrencyNameAndNoticed)
{
    Load();
    PlayerWallet::IncreaseCurrency(Currency::Money, 120);
    PlayerWallet::DecreaseCurrency(Currency::Money, 20);
    // The text form must reach the same balance as the enum form.
    PlayerWallet::IncreaseCurrency("Key", 2);
    PlayerWallet::DecreaseCurrency("Candy", 5);
    EXPECT_EQ(engine::Prefs::GetInt("Money", -1), 100);
    EXPECT_EQ(engine::Prefs::GetInt("Key", -1), 2);
    EXPECT_EQ(PlayerWallet::GetCurrency("Candy"), -5) << "the wallet does not check; callers do";
    // Two changes of money, one of keys and one of candy give four notices on the one event.
    EXPECT_EQ(notices, 4) << "keys and candy notify too";
}

TEST_F(Wallet, SpendingExactlyTheBalanceLeavesZero)
{
    engine::Prefs::SetInt("Money", 750);
    PlayerWallet::DecreaseCurrency(Currency::Money, 750);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 0);
}

TEST_F(Wallet, SumsStopAtTheEndsOfTheStoredRange)
{
    struct Row {
        int stored;
        int amount;
        bool increase;
        int expected;
    };
    // The sums have to be made in a wider type than int. For example, -5 less INT_MAX is
    // -2147483652, just under INT_MIN, and taking INT_MIN from 100 adds 2147483648, a number that
    // has no int form. The last row stays in range and gives the plain sum.
    const Row rows[] = {
        {INT_MAX - 10, 1000, true, INT_MAX},
        {INT_MAX, INT_MAX, true, INT_MAX},
        {INT_MIN + 10, 1000, false, INT_MIN},
        {-5, INT_MAX, false, INT_MIN},
        {100, INT_MIN, false, INT_MAX},
        {-200, 50, true, -150},
    };
    for (const Row& row : rows) {
        engine::Prefs::SetInt("Candy", row.stored);
        if (row.increase)
            PlayerWallet::IncreaseCurrency(Currency::Candy, row.amount);
        else
            PlayerWallet::DecreaseCurrency(Currency::Candy, row.amount);
        EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Candy), row.expected) << row.stored << (row.increase ? " + " : " - ") << row.amount;
    }
}

TEST_F(Wallet, AnUnknownCurrencyTextChangesNothing)
{
    Load();
    // The match is case-sensitive, so the lower-case text is refused: no key is written and no
    // notice goes out. Reading an unknown currency gives 0.
    PlayerWallet::IncreaseCurrency("money", 10);
    EXPECT_EQ(PlayerWallet::GetCurrency("Gold"), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("money"));
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "PlayerWallet: 'money' is no currency"));
}

TEST_F(Wallet, TheWalletTellsTheDisplaysAtItsCreation)
{
    Load();
    // Adding the component is enough for one notice; no balance has changed.
    engine::GameObject::Create("Wallet").AddComponent<PlayerWallet>();
    EXPECT_EQ(notices, 1);
}

TEST_F(Wallet, TheDeveloperOperationsAddAThousandAndResetEveryBalanceSilently)
{
    Load();
    engine::Prefs::SetInt("Candy", 40);
    engine::Prefs::SetInt("Key", 3);
    PlayerWallet::Add1000Money();
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 1000);
    EXPECT_EQ(notices, 1);
    PlayerWallet::ResetMoney();
    for (Currency currency : {Currency::Money, Currency::Candy, Currency::Key})
        EXPECT_EQ(PlayerWallet::GetCurrency(currency), 0);
    // The count is still the one from Add1000Money, so displays hear nothing of a reset.
    EXPECT_EQ(notices, 1) << "no notice on reset";
}

TEST_F(Wallet, BalancesAndUpgradeLevelsOutliveARestart)
{
    // Naming the folder after the test keeps it apart from other tests, and clearing it first
    // removes what an interrupted run may have left.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(engine::Prefs::Open(folder / engine::Prefs::kFileName));
    PlayerWallet::IncreaseCurrency(Currency::Money, 321);
    PlayerWallet::IncreaseCurrency(Currency::Key, 2);
    GameConstants::SetUpgradeLevelOf(UpgradeType::DamageMultiplierUpgrade, 4);
    // Closing and opening the file again takes the place of a restart, so the values read below
    // must have come from disk.
    engine::Prefs::Close();

    ASSERT_TRUE(engine::Prefs::Open(folder / engine::Prefs::kFileName));
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 321);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Key), 2);
    EXPECT_EQ(GameConstants::GetUpgradeLevelOf(UpgradeType::DamageMultiplierUpgrade), 4);
    // The file is closed before its folder is deleted, because some platforms refuse to remove an
    // open file.
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace game::testing
