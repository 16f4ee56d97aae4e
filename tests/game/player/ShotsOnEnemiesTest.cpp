/*
 * Fires inflation and telekinesis shots at a real striker and checks what they do to it over time.
 * SetUp brings the striker into the fight, then each test shoots at its body, steps frames until
 * the effect shows, and measures the delay that follows.
 */
#include <gtest/gtest.h>

#include "ElementGunFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyTelekinesing.h"
#include "game/enemies/Ragdoll.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/InflationGun.h"
#include "game/player/InflationShot.h"
#include "game/player/TelekinesisGun.h"

namespace game::testing {
namespace {

// The shipped striker at its point before the element guns, with the fight on.
class ShotsOnEnemies : public ElementGunFixture {
protected:
    // The leading comma joins these objects to the scene's list. The striker is turned by 180
    // degrees to face back towards the player.
    std::string ExtraObjects() const override
    {
        return R"(, {"name": "Player", "position": [0, 0, -6], "components": [{"type": "Player"}, {"type": "PlayerHealth"}]},
                    {"name": "Point", "components": [{"type": "ControlPoint"}], "children": [
                      {"prefab": "prefabs/enemies/StrikingEnemy.json", "position": [0, 0, 8], "rotation": [0, 180, 0]}]})";
    }
    void SetUp() override
    {
        ElementGunFixture::SetUp();
        striker = engine::FindObjectOfType<StrikingEnemy>();
        ASSERT_NE(striker, nullptr);
        Frames(1);
        // The player does not walk here, so the test raises the game start and the entry into the
        // point by hand, in the order a route would.
        Observer::Instance()->OnStartGame.Raise();
        engine::FindObjectOfType<ControlPoint>()->OnPlayerEntered().Raise();
        Frames(2);
        ASSERT_TRUE(striker->canAttack());
    }
    StrikingEnemy* striker = nullptr;
};

TEST_F(ShotsOnEnemies, AnInflationShotStopsAStrikerForItsEffectTimeThenTheStrikerFightsOn)
{
    TheGunOf<InflationGun>().Shot(striker->transform().position() + glm::vec3(0, 1, 0));
    engine::GameObject& shot = *Out("InflationShot").front();
    // Short enough not to make the striker burst.
    const float stopFor = 0.6f;
    // Set while the shot is still flying, so the value is in place when it hits.
    shot.GetComponent<InflationShot>()->effectTime = stopFor;
    for (int frame = 0; frame < 120 && striker->canAttack(); ++frame)
        Frames(1);
    ASSERT_FALSE(striker->canAttack());
    EXPECT_FALSE(shot.activeSelf());
    // The checks fall at about 0.5 s and 0.7 s after the hit, on either side of the 0.6 s effect.
    RunSeconds(stopFor - 0.1);
    EXPECT_FALSE(striker->canAttack());
    RunSeconds(0.2);
    EXPECT_TRUE(striker->canAttack());
    EXPECT_TRUE(striker->canMove());
}

TEST_F(ShotsOnEnemies, ATelekinesisShotLiftsAnEnemyAndPushesItALittleLaterAlongItsFlight)
{
    EnemyTelekinesing& grab = *striker->GetComponent<EnemyTelekinesing>();
    int throws = 0;
    grab.OnLaunch().Add([&throws] { ++throws; });
    TheGunOf<TelekinesisGun>().Shot(striker->transform().position() + glm::vec3(0, 1, 0));
    for (int frame = 0; frame < 120 && !grab.IsCollected(); ++frame)
        Frames(1);
    ASSERT_TRUE(grab.IsCollected());
    // The grab and the push are separate steps: nothing is thrown at the moment of the grab, and
    // one throw has followed 0.12 s later.
    EXPECT_EQ(throws, 0);
    RunSeconds(0.12);
    EXPECT_EQ(throws, 1);
    EXPECT_GT(grab.ragdoll->Spine()->velocity().z, 1.0f) << "away from the gun";
}

TEST_F(ShotsOnEnemies, TheDelayedPushOfAnEnemyRemovedMeanwhileIsDropped)
{
    TheGunOf<TelekinesisGun>().Shot(striker->transform().position() + glm::vec3(0, 1, 0));
    EnemyTelekinesing& grab = *striker->GetComponent<EnemyTelekinesing>();
    for (int frame = 0; frame < 120 && !grab.IsCollected(); ++frame)
        Frames(1);
    ASSERT_TRUE(grab.IsCollected());
    // Destroyed between the grab and its push. `grab` belongs to the striker and must not be used
    // after this.
    engine::Destroy(&striker->gameObject());
    // Well beyond the 0.12 s within which the push comes in the test above, so a push still
    // pending would have run on the removed enemy.
    RunSeconds(0.3);
    EXPECT_EQ(engine::FindObjectOfType<StrikingEnemy>(), nullptr);
}

} // namespace
} // namespace game::testing
