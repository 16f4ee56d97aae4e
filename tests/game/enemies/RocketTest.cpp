/*
 * Fires rockets from the rocket gun prefab and checks what sets their warhead off, what they cost
 * the player and how a spent one is used again. A test makes a gun, calls Fire on it and then
 * looks the rocket up in the scene, because the gun does not hand it over. From there it either
 * calls the element methods and sends trigger events by hand, or lets game time run until the
 * rocket hits something or expires.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Lifecycle.h"
#include "game/enemies/EnemyRocketGun.h"
#include "game/enemies/Explosion.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/enemies/Rocket.h"

namespace game::testing {
namespace {

class RocketFixture : public WeaponsFixture {
protected:
    // By default the gun sits 1.2 up and aims along +z, the line on which a rocket meets the
    // player. Tests that want the rocket to themselves pass another aim.
    EnemyRocketGun& MakeRocketGun(glm::vec3 aim = {0, 0, 1}, glm::vec3 at = {0, 1.2f, 0})
    {
        EnemyRocketGun& gun = Spawn<EnemyRocketGun>("prefabs/weapons/RocketGun.json", at);
        gun.transform().SetForward(aim);
        return gun;
    }
    // The rocket made last, hidden or not.
    [[nodiscard]] static Rocket* Flying()
    {
        // Passing true includes inactive objects, which matters because a rocket is hidden after
        // its explosion and while it waits in the pool.
        const std::vector<Rocket*> rockets = engine::FindObjectsOfType<Rocket>(true);
        return rockets.empty() ? nullptr : rockets.back();
    }
    [[nodiscard]] engine::Collider& PlayerCollider() const { return *player->GetComponentInChildren<engine::Collider>(); }
};

TEST_F(RocketFixture, ARocketTouchingThePlayerCostsItsDamageOnceAndIsNotTakenBack)
{
    // Aimed along +x, away from the player, so the only contacts are the two sent by hand below.
    MakeRocketGun({1, 0, 0}).Fire();
    Rocket& rocket = *Flying();
    // The expected health rests on this number: 3 points less 3 leave exactly 0.
    ASSERT_EQ(rocket.playerDamage, 3);
    const glm::vec3 velocity = rocket.rigidbody->velocity();
    engine::Lifecycle::SendTriggerEnter(rocket.gameObject(), PlayerCollider());
    engine::Lifecycle::SendTriggerEnter(rocket.gameObject(), PlayerCollider());
    EXPECT_EQ(player->CurrentHealth(), 0.0f);
    EXPECT_EQ(losses, 1) << "three points of three lose the level at once";
    EXPECT_TRUE(rocket.gameObject().activeSelf());
    EXPECT_EQ(rocket.rigidbody->velocity(), velocity);
}

TEST_F(RocketFixture, ARocketFiredAtThePlayerHurtsAndBlowsUpOnTheBody)
{
    MakeRocketGun().Fire();
    Seconds(2.0f);
    EXPECT_EQ(player->CurrentHealth(), 0.0f);
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(Flying()->explosive->IsExploded()) << "the player's body is hard enough";
}

TEST_F(RocketFixture, ElementsSetTheWarheadOffAtOnceAndInflationHalfASecondLater)
{
    MakeRocketGun({1, 0, 0}).Fire();
    Rocket& rocket = *Flying();
    rocket.Conduct(1, 1);
    EXPECT_TRUE(rocket.explosive->IsExploded());
    Seconds(0.2f);
    Explosion* effect = engine::FindObjectOfType<Explosion>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().localScale(), glm::vec3(rocket.explosionVFXScale));
    EXPECT_FALSE(rocket.gameObject().activeSelf());

    // Fired the opposite way and from further back, so the two rockets stay apart. The first is
    // hidden but not yet back in the pool, hence a different object.
    MakeRocketGun({-1, 0, 0}, {0, 1.2f, -3}).Fire();
    Rocket& swelling = *Flying();
    ASSERT_NE(&swelling, &rocket);
    swelling.Inflate(0.1f, 1);
    // The two waits bracket the half second: at 0.45 s the warhead is still whole, at 0.55 s it
    // has gone off. By then the scale has about doubled from its usual 2 to 4.
    Seconds(0.45f);
    EXPECT_FALSE(swelling.explosive->IsExploded());
    EXPECT_NEAR(swelling.transform().localScale().x, 4.0f, 0.2f);
    Seconds(0.1f);
    EXPECT_TRUE(swelling.explosive->IsExploded());
}

TEST_F(RocketFixture, IceMakesItExplodeAsFireAndPoisonDo)
{
    for (int element = 0; element < 3; ++element) {
        SCOPED_TRACE(element);
        MakeRocketGun({1, 0, 0}).Fire();
        Rocket* rocket = nullptr;
        // Rockets from earlier rounds may still be in the scene, so the one wanted is the one
        // whose warhead is still whole.
        for (Rocket* candidate : engine::FindObjectsOfType<Rocket>())
            if (!candidate->explosive->IsExploded())
                rocket = candidate;
        ASSERT_NE(rocket, nullptr);
        // Ice, fire and poison each come through an interface with a method called Fire, so the
        // cast is what picks the element: 0 is ice, 1 fire, 2 poison.
        if (element == 0)
            static_cast<IFreezingObject&>(*rocket).Fire(1, 1);
        if (element == 1)
            static_cast<IFiringObject&>(*rocket).Fire(1, 1);
        if (element == 2)
            static_cast<IPoisoningObjects&>(*rocket).Fire(1, 1);
        EXPECT_TRUE(rocket->explosive->IsExploded());
    }
}

TEST_F(RocketFixture, HittingTheGroundSetsItOff)
{
    // Points 45 degrees down, so the rocket reaches the ground close to the gun and the player
    // keeps all 3 points.
    MakeRocketGun(glm::normalize(glm::vec3(0, -1, 1))).Fire();
    Seconds(1.0f);
    EXPECT_TRUE(Flying()->explosive->IsExploded());
    EXPECT_EQ(player->CurrentHealth(), 3.0f);
}

TEST_F(RocketFixture, AfterItsExpiryARocketGoesBackToItsOwnPoolAndFliesAgainWithAFreshWarhead)
{
    EnemyRocketGun& gun = MakeRocketGun({1, 0, 0});
    gun.Fire();
    Rocket& rocket = *Flying();
    rocket.Conduct(1, 1);
    Seconds(20.2f);
    EXPECT_FALSE(rocket.gameObject().activeSelf());
    EXPECT_EQ(rocket.transform().localScale(), glm::vec3(2.0f));

    gun.Fire();
    // Flying also sees hidden rockets and returns the last one, so getting the same address back
    // shows that no second rocket was made.
    EXPECT_EQ(Flying(), &rocket) << "the Rocket pool hands it out again";
    EXPECT_TRUE(rocket.gameObject().activeSelf());
    EXPECT_FALSE(rocket.explosive->IsExploded());
    EXPECT_FALSE(rocket.AlreadyDamaged());
    // Setting it off a second time proves that the warhead was really rearmed and not merely
    // reported as whole.
    rocket.Conduct(1, 1);
    EXPECT_TRUE(rocket.explosive->IsExploded());
}

} // namespace
} // namespace game::testing
