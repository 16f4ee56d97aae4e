/*
 * Starts a level with the candy event on or off and checks what happens to the candy balance.
 * Balances are written straight to the preferences and read back through the wallet once the level
 * is loaded.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

class CandyCorrection : public RemoteFixture {
protected:
    // Boots with "EventPolymorph" at `eventValue`, then starts a level holding the corrector.
    void StartLevel(int eventValue)
    {
        // The event value has to be set before the configuration scene loads and becomes ready.
        // The level comes last, so that the corrector starts with the event's state known.
        publisher->values.Set("EventPolymorph", eventValue);
        LoadConfigScene(R"({"type": "RemoteEventPolymorphConfig"})");
        BecomeReady();
        AddScene("Level", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]},
                                           {"name": "Corrector", "components": [{"type": "EventCurrencyCorrector"}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    }
};

// Candy is exchanged one for one and added to the existing balance: 40 + 250 = 290.
TEST_F(CandyCorrection, LeftoverCandyBecomesMoneyOnceTheEventIsOff)
{
    engine::Prefs::SetInt("Candy", 250);
    engine::Prefs::SetInt("Money", 40);
    StartLevel(0);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Candy), 0);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 290);
}

TEST_F(CandyCorrection, CandyStaysWhileTheEventIsOnAndNothingHappensWithoutCandy)
{
    engine::Prefs::SetInt("Candy", 250);
    StartLevel(1);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Candy), 250);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 0);

    // A fresh start is needed because the first half ran with the event on.
    Restart();
    engine::Prefs::SetInt("Candy", -30);
    StartLevel(0);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Candy), -30) << "a negative balance is not turned into a debt of money";
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 0);
}

} // namespace
} // namespace game::testing
