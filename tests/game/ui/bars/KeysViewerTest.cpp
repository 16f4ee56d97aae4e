/*
 * Checks the row of key slots that shows how many chest keys the player holds. The remote value
 * for rewarded chests is set and made ready first, then the scene with the viewer is loaded, which
 * decides whether the row is visible at all. The wallet is reached through static calls, so keys
 * can be set before any scene exists. Later changes are shown once the key events are raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteFixture.h"
#include "game/ui/bars/KeysViewer.h"

namespace game::testing {
namespace {

constexpr const char* kKeysScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "PlayerWallet"}]},
  {"name": "Keys", "components": [{"type": "KeysViewer", "keys": [{"ref": "slot0"}, {"ref": "slot1"}, {"ref": "slot2"}]}], "children": [
    {"name": "Slot0", "id": "slot0", "children": [{"name": "Empty"}, {"name": "Filled"}]},
    {"name": "Slot1", "id": "slot1", "children": [{"name": "Empty"}, {"name": "Filled"}]},
    {"name": "Slot2", "id": "slot2", "children": [{"name": "Empty"}, {"name": "Filled"}]}]}]})";

class KeysViewerTest : public RemoteFixture {
protected:
    // With the rewarded chests on (2) or off (0).
    KeysViewer& Load(int chests)
    {
        // The value must be in place before BecomeReady, so that the config finds it when the
        // remote side reports ready.
        publisher->values.Set("MetaGameXRewardedChests", chests);
        LoadConfigScene(R"({"type": "DDOL"}, {"type": "RemoteMetaGameXRewardedChestsConfig", "ConfigKey": "MetaGameXRewardedChests", "MaxValue": 3})");
        BecomeReady();
        AddScene("Keys", kKeysScene);
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Keys"));
        // Inactive objects are searched too, because the viewer hides itself when chests are off.
        return *engine::FindObjectOfType<KeysViewer>(true);
    }
    // The wallet holds exactly `count` keys (a fresh store holds the starting amount).
    static void HoldKeys(int count)
    {
        // Emptying the wallet first makes the result independent of the starting amount.
        PlayerWallet::DecreaseCurrency(Currency::Key, PlayerWallet::GetCurrency(Currency::Key));
        PlayerWallet::IncreaseCurrency(Currency::Key, count);
    }
    static std::vector<bool> Filled(const KeysViewer& viewer)
    {
        std::vector<bool> filled;
        // Reads the filled picture's own active flag, so the result does not depend on whether the
        // whole row is visible.
        for (const auto& slot : viewer.keys)
            filled.push_back(slot->transform().GetChild(KeysViewer::kFilledKeyChild)->gameObject().activeSelf());
        return filled;
    }
};

TEST_F(KeysViewerTest, EachSlotShowsAFilledKeyWhileThePlayerHoldsThatManyKeys)
{
    HoldKeys(2);
    KeysViewer& viewer = Load(2);
    EXPECT_EQ(Filled(viewer), (std::vector<bool>{true, true, false}));

    // The wallet changes before the event is raised, so a recount made on the event sees 3 keys
    // and not 2.
    PlayerWallet::IncreaseCurrency(Currency::Key, 1);
    Observer::Instance()->OnChestKeyReceived.Raise();
    EXPECT_EQ(Filled(viewer), (std::vector<bool>{true, true, true}));
    PlayerWallet::DecreaseCurrency(Currency::Key, 3);
    Observer::Instance()->OnChestKeyUsed.Raise();
    EXPECT_EQ(Filled(viewer), (std::vector<bool>{false, false, false}));
}

TEST_F(KeysViewerTest, WithoutRewardedChestsTheCounterIsHidden)
{
    // The value 1 turns on something other than the chests, so the row stays hidden; 3 includes
    // the chests and shows it.
    KeysViewer& viewer = Load(1);
    EXPECT_FALSE(viewer.gameObject().activeSelf());
    Restart();
    EXPECT_TRUE(Load(3).gameObject().activeSelf()) << "the city and the chests together show it";
}

TEST_F(KeysViewerTest, ASlotWithoutItsFilledPictureIsSkippedWithOneLogLine)
{
    HoldKeys(3);
    KeysViewer& viewer = Load(2);
    // Removes the filled picture of the middle slot. The last slot is checked afterwards to prove
    // that the update goes on past the broken one.
    engine::DestroyImmediate(&viewer.keys[1]->transform().GetChild(1)->gameObject());
    viewer.UpdateKeysViewCount();
    viewer.UpdateKeysViewCount();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "key slot 1"));
    EXPECT_TRUE(viewer.keys[2]->transform().GetChild(1)->gameObject().activeSelf());
}

} // namespace
} // namespace game::testing
