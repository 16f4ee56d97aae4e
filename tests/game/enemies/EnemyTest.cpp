/*
 * Checks how one enemy looks to the systems around it. The scene places it under a control point
 * with its own health and a reward of 7, next to a player and the progress component. The test
 * reads it through IRouteEnemy, finds it in the point's list, kills it and then sums the level's
 * rewards.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/scene/Objects.h"
#include "game/enemies/Enemy.h"
#include "game/player/ControlPoint.h"
#include "game/player/IRouteEnemy.h"
#include "game/player/Player.h"
#include "game/progression/PlayerProgress.h"

namespace game::testing {
namespace {

class EnemyBase : public EnemyFixture {
protected:
    std::string SceneText() const override
    {
        return R"({"objects": [
          {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
                                           {"type": "GameConstants"},
                                           {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
          {"name": "Player", "components": [{"type": "Player"}]},
          {"name": "Point", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ControlPoint"}], "children": [
            {"name": "Grunt", "position": [0, 0, 4], "components": [
              {"type": "EnemyHealth", "id": "health", "maxHealth": 20},
              {"type": "Enemy", "rewardForKill": 7, "lookAtAdditiveHeight": 1.5, "enemyHealth": {"ref": "health"}}]}]}
        ]})";
    }
};

TEST_F(EnemyBase, TheRouteSeesTheEnemyThroughItsHealthAndTheLevelCountsItsReward)
{
    // One frame passes before the lookups, so the links between player, point and enemy are in
    // place when they are read.
    Frames(1);
    Enemy& enemy = *engine::FindObjectOfType<Enemy>();
    EXPECT_EQ(enemy.Player(), engine::FindObjectOfType<Player>());
    IRouteEnemy& routed = enemy;
    EXPECT_TRUE(routed.IsAlive());
    EXPECT_FALSE(routed.IsCollected());
    EXPECT_EQ(routed.Position(), glm::vec3(0, 0, 4));
    EXPECT_EQ(routed.LookAtAdditiveHeight(), 1.5f);
    const ControlPoint& point = *engine::FindObjectOfType<ControlPoint>();
    ASSERT_EQ(point.AllEnemies().size(), 1u);
    // Compared by address through the interface, so the point must hold this very enemy and not an
    // equal one.
    EXPECT_EQ(point.AllEnemies().front().Get(), &routed);

    // The hit of 50 exceeds the 20 health, and the interface must report the death at once,
    // without another frame.
    enemy.EnemyHealth()->TakeDamage(50);
    EXPECT_FALSE(routed.IsAlive());

    // The sum is taken over the whole list after the death: 0 would mean the dead enemy was
    // dropped, and 14 that it was counted twice.
    int reward = 0;
    for (const PlayerProgress::LevelEnemy& counted : PlayerProgress::GetCurrentLevelEnemies())
        reward += counted.rewardForKill;
    EXPECT_EQ(reward, 7);
}

} // namespace
} // namespace game::testing
