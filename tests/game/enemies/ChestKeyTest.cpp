/*
 * Loads a small route with a key, a player's body and a stranger, and checks when the key is shown
 * and who can collect it. Load() first stores the level and the remote value, then brings up the
 * config scene and at last the route, so the key starts with both already known. Place() then
 * moves bodies into the key's trigger, and the result is read from the wallet and from the count
 * of hub events.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/enemies/ChestKey.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

// A key on the route and the player's body, which has two colliders as the player's rig may.
constexpr const char* kRoute = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "PlayerWallet"}]},
  {"name": "ChestKey", "layer": 2, "position": [0, 1, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [1.2, 2, 1.2]}, {"type": "ChestKey"}]},
  {"name": "Body", "tag": "Player", "layer": 2, "position": [0, 1, 0], "components": [
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
   "children": [{"name": "Hands", "tag": "Player", "layer": 2, "position": [0, 0.6, 0.3], "components": [{"type": "SphereCollider", "radius": 0.3}]}]},
  {"name": "Stranger", "layer": 2, "position": [5, 1, 0], "components": [
    {"type": "SphereCollider", "radius": 0.4}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}]})";

class ChestKeyTest : public RemoteFixture {
protected:
    ChestKey* Load(int shownLevel, int chests = 2)
    {
        engine::Prefs::SetInt("currentUILevel", shownLevel);
        publisher->values.Set("MetaGameXRewardedChests", chests);
        LoadConfigScene(R"({"type": "DDOL"}, {"type": "RemoteMetaGameXRewardedChestsConfig", "ConfigKey": "MetaGameXRewardedChests", "MaxValue": 3})");
        BecomeReady();
        AddScene("Route", kRoute);
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Route"));
        Frames(1);
        hub = Observer::Instance();
        // The hub comes with the route scene, so the listener can be added only after that scene
        // is loaded.
        hub->OnChestKeyReceived.Add([this] { ++received; });
        // The argument true lets the search find an inactive key as well; without it the hidden
        // cases would get null instead of a key to check.
        return engine::FindObjectOfType<ChestKey>(true);
    }
    void Place(const char* name, glm::vec3 position)
    {
        // Looks at root objects only. "Hands" moves along as a child of "Body", and a name that
        // matches no root moves nothing.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == name)
                root->transform().SetPosition(position);
        // Gives physics a few frames to notice the new overlap.
        Frames(3);
    }
    [[nodiscard]] static int Keys() { return PlayerWallet::GetCurrency(Currency::Key); }

    Observer* hub = nullptr;
    int received = 0;
};

TEST_F(ChestKeyTest, TheKeyLiesOnEvenShownLevelsOnlyWhileRewardedChestsAreOn)
{
    struct Case {
        int shownLevel;
        int chests;
        bool shown;
    };
    // An even level with a config value of 2 or 3 shows the key. Level 3 fails for being odd, and
    // the values 1 and 0 count as off even on level 2.
    const Case cases[] = {{2, 2, true}, {3, 2, false}, {4, 3, true}, {2, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.shownLevel) + ", chests config " + std::to_string(c.chests));
        // Each case needs a fresh start, because Load() brings up its scenes anew.
        Restart();
        const ChestKey* key = Load(c.shownLevel, c.chests);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->gameObject().activeSelf(), c.shown);
    }
}

TEST_F(ChestKeyTest, ThePlayersBodyCollectsTheKeyOnceThoughTwoCollidersEnterAndItComesBack)
{
    ChestKey* key = Load(2);
    ASSERT_TRUE(key->gameObject().activeSelf());
    // The stranger has a kinematic body on the same layer as the player, so what sets it apart is
    // the missing "Player" tag.
    Place("Stranger", {0, 1, 10});
    EXPECT_EQ(Keys(), 0) << "only the player collects";
    // The capsule and the sphere of the hands both enter the trigger, yet one key and one event
    // must come of it.
    Place("Body", {0, 1, 10});
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(received, 1);
    // Out and back takes six frames, so the second entry happens while the touched key is still
    // waiting to be hidden.
    Place("Body", {0, 1, 0});
    Place("Body", {0, 1, 10});
    EXPECT_EQ(Keys(), 1) << "a second entry adds nothing";
    Frames(40);
    EXPECT_FALSE(key->gameObject().activeSelf()) << "hidden 0.6 s after the touch";
    EXPECT_EQ(received, 1);
}

} // namespace
} // namespace game::testing
