/*
 * Fires a pistol at the fixture's player and follows the bullet through launch, contact, being
 * turned back, expiry and reuse. A test makes the gun, calls Fire() and at once takes the bullet
 * with Flying(); then it lets game time pass and reads health, velocity and active state. Bullets
 * are pooled, so the end of a flight shows as an inactive object, not a destroyed one, and a
 * reference to the bullet stays usable across flights. An untouched player has 3 health here,
 * which is the number the harmless cases compare with.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Lifecycle.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyGun.h"
#include "game/enemies/SimpleTelekinesingObject.h"

namespace game::testing {
namespace {

class BulletFixture : public WeaponsFixture {
protected:
    // A pistol at chest height at the origin, aimed along `aim`.
    EnemyGun& MakePistol(glm::vec3 aim = {0, 0, 1})
    {
        EnemyGun& gun = Spawn<EnemyGun>("prefabs/weapons/Pistol.json", {0, 1.2f, 0});
        gun.transform().SetForward(aim);
        return gun;
    }
    [[nodiscard]] static Bullet* Flying()
    {
        // Returns on the first pass, so the answer is clear only while a single bullet is in
        // flight. Null means that none is.
        for (Bullet* bullet : engine::FindObjectsOfType<Bullet>())
            return bullet;
        return nullptr;
    }
};

TEST_F(BulletFixture, ABulletTouchingThePlayerCostsExactlyOnePointAndGoesBackToItsPool)
{
    EnemyGun& gun = MakePistol();
    gun.Fire();
    Bullet* bullet = Flying();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->gameObject().name(), "Bullet");
    EXPECT_NEAR(glm::length(bullet->transform().position() - gun.barrel->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(bullet->rigidbody->velocity() - gun.barrel->forward() * bullet->speed), 0.0f, 1e-3f);
    EXPECT_TRUE(bullet->trailRenderer->enabled());

    // Long enough for the bullet to cross to the player: 3 health less one point leaves 2. The
    // further second below shows that the pooled bullet doesn't hit again.
    Seconds(1.2f);
    EXPECT_EQ(player->CurrentHealth(), 2.0f);
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(player->CurrentHealth(), 2.0f);
}

TEST_F(BulletFixture, AnyElementTurnsItBackOnceAndTheTurnedBulletNeverHurtsThePlayer)
{
    for (int element = 0; element < 4; ++element) {
        SCOPED_TRACE(element);
        MakePistol().Fire();
        Bullet& bullet = *Flying();
        Seconds(0.2f);
        const glm::vec3 before = bullet.rigidbody->velocity();
        // Three of the four elements share the method name Fire, so the cast picks the interface
        // through which the hit comes.
        if (element == 0)
            static_cast<IFiringObject&>(bullet).Fire(1, 1);
        if (element == 1)
            static_cast<IFreezingObject&>(bullet).Fire(1, 1);
        if (element == 2)
            static_cast<IPoisoningObjects&>(bullet).Fire(1, 1);
        if (element == 3)
            bullet.Conduct(1, 1);
        // A second element on a bullet that has already reacted must change nothing, whichever
        // element came first.
        bullet.Conduct(1, 1);
        EXPECT_TRUE(bullet.AlreadyAffected());
        // A velocity v turned once is -v, so the sum is zero. A second turn would restore v and
        // make the sum 2v.
        EXPECT_NEAR(glm::length(bullet.rigidbody->velocity() + before), 0.0f, 1e-3f) << "reversed once";
        EXPECT_TRUE(bullet.rigidbody->useGravity());
        EXPECT_FALSE(bullet.trailRenderer->enabled());

        // Puts the turned bullet right on the player's body, so a missing loss of health can't be
        // put down to a miss.
        bullet.transform().SetPosition(player->transform().position() + glm::vec3(0, 1, 0));
        Seconds(0.1f);
        EXPECT_EQ(player->CurrentHealth(), 3.0f);
        // The next pass calls Flying() again, which must not find this bullet.
        engine::DestroyImmediate(&bullet.gameObject());
    }
}

TEST_F(BulletFixture, InflationTurnsItBackAndSwellsItByTwoOnEveryAxis)
{
    MakePistol().Fire();
    Bullet& bullet = *Flying();
    bullet.Inflate(0.5f, 3);
    bullet.Inflate(0.5f, 3);
    EXPECT_TRUE(bullet.AlreadyAffected());
    Seconds(0.6f);
    // The bullet's own scale is 2 (the expiry test checks it), so one swelling by 2 gives 4. If
    // the second Inflate counted too, this would be 6.
    EXPECT_NEAR(bullet.transform().localScale().x, 4.0f, 1e-4f);
}

TEST_F(BulletFixture, TwentySecondsAfterItsLaunchItExpiresIntoItsPoolAsNew)
{
    // Aimed along x, away from the line to the player, so that contact doesn't end the flight
    // before its time does.
    MakePistol({1, 0, 0}).Fire();
    Bullet& bullet = *Flying();
    bullet.Inflate(0.5f, 3);
    Seconds(19.9f);
    EXPECT_TRUE(bullet.gameObject().activeSelf());
    // 19.9 s and 0.2 s lie on either side of the 20 s limit.
    Seconds(0.2f);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    // From here on, all that a reaction changes has to be back at its starting value, or the next
    // shot would hand out a bullet that is already turned, swollen or falling.
    EXPECT_FALSE(bullet.AlreadyAffected());
    EXPECT_FALSE(bullet.rigidbody->useGravity());
    EXPECT_EQ(bullet.rigidbody->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(bullet.additionalCollider->enabled());
    EXPECT_EQ(bullet.transform().localScale(), glm::vec3(2.0f));
}

TEST_F(BulletFixture, TheExpiryOfAnEarlierFlightLeavesTheBulletAloneOnceItFliesAgain)
{
    EnemyGun& gun = MakePistol();
    gun.Fire();
    Bullet& bullet = *Flying();
    Seconds(1.2f);
    ASSERT_FALSE(bullet.gameObject().activeSelf()) << "back early after touching the player";

    // The second shot leaves at 1.2 + 9 = 10.2 s. The first flight would have expired at 20 s, and
    // the check at 20.7 s lies past that; the second expires at 30.2 s, before the last check at
    // 30.7 s.
    Seconds(9.0f);
    gun.transform().SetForward({-1, 0, 0});
    gun.Fire();
    ASSERT_TRUE(bullet.gameObject().activeSelf()) << "the same bullet is handed out again";
    Seconds(10.5f); // past the first flight's expiry
    EXPECT_TRUE(bullet.gameObject().activeSelf());
    EXPECT_GT(glm::length(bullet.rigidbody->velocity()), 1.0f);
    Seconds(10.0f);
    EXPECT_FALSE(bullet.gameObject().activeSelf()) << "its own expiry";
}

TEST_F(BulletFixture, WhatThePlayerHoldsIsNotThePlayersBody)
{
    engine::GameObject& held = engine::GameObject::Create("HeldBox", &player->transform());
    engine::Collider& heldCollider = held.AddComponent<engine::BoxCollider>();
    MakePistol().Fire();
    Bullet& bullet = *Flying();
    // Sends the trigger event by hand, so the outcome rests on which collider is reported and not
    // on where the box lies.
    engine::Lifecycle::SendTriggerEnter(bullet.gameObject(), heldCollider);
    EXPECT_EQ(player->CurrentHealth(), 3.0f);
    EXPECT_TRUE(bullet.gameObject().activeSelf());
}

TEST_F(BulletFixture, TelekinesisSwitchesTheSecondColliderOff)
{
    MakePistol().Fire();
    Bullet& bullet = *Flying();
    // No time passes between this call and the check, so the collider has to go off within Collect
    // itself.
    bullet.telekinesing->Collect(nullptr, bullet.transform().position());
    EXPECT_FALSE(bullet.additionalCollider->enabled());
}

} // namespace
} // namespace game::testing
