/*
 * Checks the money and candy counters against the wallet in a scene with only the services they
 * need. One test pays before the scene loads, so the counter has to pick up a saved balance; the
 * other changes the balance while the counter is alive.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/MoneyViewer.h"

namespace game::testing {
namespace {

constexpr const char* kCounterScene = R"({"objects": [
  {"name": "Services", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "PlayerWallet"}]},
  {"name": "Counter", "components": [{"type": "MoneyViewer", "moneyText": {"ref": "money"}, "candyText": {"ref": "candy"}}], "children": [
    {"name": "Money", "components": [{"type": "Text", "id": "money"}]},
    {"name": "Candy", "components": [{"type": "Text", "id": "candy"}]}]}]})";

class MoneyViewerTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Counter", kCounterScene);
    }
    MoneyViewer& Load()
    {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Counter"));
        return *engine::FindObjectOfType<MoneyViewer>();
    }
};

TEST_F(MoneyViewerTest, TheSavedBalanceShowsATenthOfASecondAfterTheSceneStarts)
{
    // Paid before the scene exists, so no change reaches the counter and it must read the balance
    // itself.
    PlayerWallet::IncreaseCurrency(Currency::Money, 250);
    MoneyViewer& viewer = Load();
    // Seven frames are about 0.117 s, just past the tenth of a second.
    Frames(7);
    EXPECT_EQ(viewer.moneyText->text(), "250");
}

TEST_F(MoneyViewerTest, WithThePolymorphEventOffTheCandyCounterIsHiddenAndTheMoneyCounterFollowsEveryChange)
{
    MoneyViewer& viewer = Load();
    Frames(1);
    EXPECT_FALSE(viewer.candyText->gameObject().activeSelf());
    PlayerWallet::IncreaseCurrency(Currency::Money, 40);
    // No frame runs between a change and its check, so the counter has to follow within the wallet
    // call: 0 + 40 = 40, then 40 - 15 = 25.
    EXPECT_EQ(viewer.moneyText->text(), "40");
    PlayerWallet::DecreaseCurrency(Currency::Money, 15);
    EXPECT_EQ(viewer.moneyText->text(), "25");
}

} // namespace
} // namespace game::testing
