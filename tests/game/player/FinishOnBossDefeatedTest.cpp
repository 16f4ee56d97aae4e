/*
 * Checks that defeating the boss wins the level only once the player's body has entered the finish
 * trigger. The fixture loads an arena with a boss, a trigger and two bodies, starts the game and
 * counts wins. The test moves the bodies in and out with Place and defeats the boss at each stage.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/player/RouteFixtures.h"

namespace game::testing {
namespace {

// The trigger spans x from -1 to 1 and z from 9 to 11, so both bodies start outside it. They
// differ in the "Player" tag, which only "Body" carries.
constexpr const char* kScene = R"({"objects": [
  {"name": "Hub", "components": [{"type": "Observer"}]},
  {"name": "Boss", "id": "boss", "position": [0, 0, 20], "components": [{"type": "FixtureBoss"}]},
  {"name": "BossFinish", "layer": 2, "position": [0, 0, 10], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 3, 2], "center": [0, 1.5, 0]},
    {"type": "FinishOnBossDefeated", "bossRobot": {"ref": "boss"}}]},
  {"name": "Body", "tag": "Player", "layer": 2, "position": [0, 1, 0], "components": [
    {"type": "SphereCollider", "radius": 0.4}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
  {"name": "Stranger", "layer": 2, "position": [5, 1, 0], "components": [
    {"type": "SphereCollider", "radius": 0.4}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}
]})";

class BossFinish : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Arena", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Arena"));
        Frames(1);
        hub = Observer::Instance();
        boss = engine::FindObjectOfType<FixtureBoss>();
        hub->OnWinLevel.Add([this] { ++wins; });
        hub->OnStartGame.Raise();
    }
    void Place(const char* name, glm::vec3 position)
    {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == name)
                root->transform().SetPosition(position);
        // The frames after the move give physics time to report the trigger contact.
        Frames(3);
    }
    Observer* hub = nullptr;
    FixtureBoss* boss = nullptr;
    int wins = 0;
};

TEST_F(BossFinish, TheBossDefeatWinsAtOnceOnlyAfterThePlayerArrived)
{
    boss->Defeat();
    EXPECT_EQ(wins, 0) << "the player is not there yet";
    Place("Stranger", {0, 1, 10});
    boss->Defeat();
    EXPECT_EQ(wins, 0) << "only the player's body counts";

    Place("Body", {0, 1, 10});
    // Leaving and entering again would add a second handler if each entry subscribed anew, and one
    // defeat would then count as two wins.
    Place("Body", {0, 1, 0});
    Place("Body", {0, 1, 10});
    EXPECT_EQ(boss->OnDefeated().Count(), 1u) << "one handler however often the body enters";
    boss->Defeat();
    EXPECT_EQ(wins, 1);
}

} // namespace
} // namespace game::testing
