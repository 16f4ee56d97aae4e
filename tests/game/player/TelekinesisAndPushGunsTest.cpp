/*
 * Checks the guns that move things: telekinesis, water and stone. Boxes made from the prop prefab
 * are put in reach, the gun is held or fired, and the boxes' collected state, parent and velocity
 * tell what happened to them. The shot tests also follow the pooled shot to its burst and return,
 * counting bursts through its exploded event. Tests that run in rounds destroy their boxes at the
 * end of each one, so a box that is already collected does not spoil the next.
 */
#include <gtest/gtest.h>

#include "ElementGunFixture.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/SimpleTelekinesingObject.h"
#include "game/player/StoneGun.h"
#include "game/player/StoneShot.h"
#include "game/player/TelekinesisGun.h"
#include "game/player/TelekinesisShot.h"
#include "game/player/WaterGun.h"
#include "game/player/WaterShot.h"

namespace game::testing {
namespace {

class PushAndTelekinesisGuns : public ElementGunFixture {
protected:
    // Creates a box without letting it settle; tests that need it at rest on the ground run some
    // frames first.
    SimpleTelekinesingObject& MakeBox(glm::vec3 position)
    {
        const engine::GameObject* prefab = engine::Content::Prefab("prefabs/enemies/props/TelekinesisBox.json");
        // EXPECT and not ASSERT, because GoogleTest's ASSERT returns without a value and so cannot
        // be used in a function that returns something.
        EXPECT_NE(prefab, nullptr);
        engine::GameObject& box = engine::Instantiate(*prefab, position, glm::identity<glm::quat>());
        return *box.GetComponent<SimpleTelekinesingObject>();
    }
    static glm::vec3 VelocityOf(const SimpleTelekinesingObject& box) { return box.rigidbody->velocity(); }
    // Turns the gun itself, since holding it takes no target point as Shot does.
    static void AimAt(Gun& gun, glm::vec3 point) { gun.transform().LookAt(point); }
};

TEST_F(PushAndTelekinesisGuns, TheTelekinesisGunGathersWhatItHoldsAheadOfTheMuzzleAndThrowsItAllAtOneSpeedOnRelease)
{
    SimpleTelekinesingObject& first = MakeBox({-0.8f, 0.4f, 8});
    SimpleTelekinesingObject& second = MakeBox({0.8f, 0.4f, 8});
    Frames(30); // the boxes settle on the floor
    TelekinesisGun& gun = TheGunOf<TelekinesisGun>();
    AimAt(gun, {0, 0, 8});
    Hold(gun, 30);
    ASSERT_EQ(gun.collectedObjects().size(), 2u);
    for (const SimpleTelekinesingObject* box : {&first, &second}) {
        EXPECT_TRUE(box->IsCollected());
        // While held, a box hangs under the ray place, so its local position can be measured from
        // the muzzle.
        EXPECT_EQ(box->transform().parent(), &gun.rayPlace->transform());
        // Around a point collectDistance ahead of the muzzle, within a unit of it.
        EXPECT_NEAR(glm::length(box->transform().localPosition() - glm::vec3(0, 0, gun.collectDistance)), 1.0f, 1e-3f);
    }

    // One velocity for both boxes, along the muzzle's forward direction and not along the line
    // from the muzzle to each box.
    const glm::vec3 expected = gun.rayPlace->transform().forward() * gun.launchVelocity;
    gun.ResetGun();
    EXPECT_TRUE(gun.collectedObjects().empty());
    for (const SimpleTelekinesingObject* box : {&first, &second}) {
        EXPECT_EQ(box->transform().parent(), nullptr);
        EXPECT_NEAR(glm::length(VelocityOf(*box) - expected), 0.0f, 1e-3f);
    }
}

TEST_F(PushAndTelekinesisGuns, AHeldObjectThatIsGoneByTheReleaseIsSkipped)
{
    SimpleTelekinesingObject& first = MakeBox({-0.8f, 0.4f, 8});
    SimpleTelekinesingObject& second = MakeBox({0.8f, 0.4f, 8});
    TelekinesisGun& gun = TheGunOf<TelekinesisGun>();
    AimAt(gun, {0, 0, 8});
    Hold(gun, 5);
    ASSERT_EQ(gun.collectedObjects().size(), 2u);
    // Destroyed while the gun still holds it, so the release has to pass over it and still throw
    // the other box.
    engine::DestroyImmediate(&first.gameObject());
    gun.ResetGun();
    EXPECT_GT(glm::length(VelocityOf(second)), 10.0f);
}

TEST_F(PushAndTelekinesisGuns, TheTelekinesisShotPushesPropsAlongItsFlightAndFliesOn)
{
    SimpleTelekinesingObject& box = MakeBox({0, 0.4f, 8});
    TelekinesisGun& gun = TheGunOf<TelekinesisGun>();
    gun.Shot({0, 0.4f, 8});
    engine::GameObject& shot = *Out("TelekinesisShot").front();
    EXPECT_EQ(shot.tag(), "TelekinesisShot");
    const float push = shot.GetComponent<TelekinesisShot>()->boxPushVelocity;
    // Stops at the frame in which the shot reaches the box, so the speed is read before gravity
    // and friction can change it much.
    for (int frame = 0; frame < 60 && !box.IsCollected(); ++frame)
        Frames(1);
    ASSERT_TRUE(box.IsCollected());
    EXPECT_NEAR(glm::length(VelocityOf(box)), push, 1.0f);
    // The positive z shows a push away from the gun, along the flight.
    EXPECT_GT(VelocityOf(box).z, 0.0f);
    EXPECT_TRUE(shot.activeSelf()) << "it flies on";
    RunSeconds(5.0);
    EXPECT_FALSE(shot.activeSelf());
}

struct PushCase {
    const char* name;
    int damageUpgradeLevel;
    // The base speed of 10 times the damage multiplier: 10 at level 0 and 20 at level 10.
    float expectedSpeed;
};

TEST_F(PushAndTelekinesisGuns, HeldTheWaterAndStoneGunsThrowWhatTheyReachAlongTheAimHarderWithTheDamageUpgrade)
{
    // The shipped upgrade table doubles the damage at level 10.
    const PushCase cases[] = {{"no upgrade", 0, 10.0f}, {"doubled", 10, 20.0f}};
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseDamageMultiplier(c.damageUpgradeLevel);
        for (Gun* gun : {static_cast<Gun*>(&TheGunOf<WaterGun>()), static_cast<Gun*>(&TheGunOf<StoneGun>())}) {
            // A new box for each gun, because one that is already collected would not be thrown
            // again.
            SimpleTelekinesingObject& box = MakeBox({0, 0.4f, 8});
            AimAt(*gun, {0, 0.4f, 8});
            // Called directly, with no frames run before the velocity is read, so no physics step
            // can blur the exact comparison below.
            gun->Fire();
            ASSERT_TRUE(box.IsCollected());
            EXPECT_EQ(box.transform().parent(), nullptr);
            const glm::vec3 aim = gun->rayPlace->transform().forward();
            EXPECT_NEAR(glm::length(VelocityOf(box) - aim * c.expectedSpeed), 0.0f, 1e-3f);
            // Held already, it is not thrown again by the same stream.
            box.rigidbody->SetVelocity(glm::vec3(0.0f));
            // The box still counts as collected, so its velocity must stay at the zero just set.
            gun->Fire();
            EXPECT_EQ(VelocityOf(box), glm::vec3(0.0f));
            gun->ResetGun();
            engine::DestroyImmediate(&box.gameObject());
        }
    }
}

TEST_F(PushAndTelekinesisGuns, AWaterShotBurstsOnceOnItsFirstContactThrowingWhatIsNearOutwardsAndUpwards)
{
    for (const int level : {0, 10}) {
        SCOPED_TRACE(level);
        UseDamageMultiplier(level);
        SimpleTelekinesingObject& hit = MakeBox({0, 1.5f, 8});
        SimpleTelekinesingObject& near = MakeBox({1.2f, 1.5f, 8.5f});
        // Kinematic bodies do not fall, so both boxes wait at height 1.5 until the shot arrives.
        hit.rigidbody->SetKinematic(true);
        near.rigidbody->SetKinematic(true);
        WaterGun& gun = TheGunOf<WaterGun>();
        gun.Shot({0, 1.5f, 8});
        engine::GameObject& shot = *Out("WaterShot").front();
        WaterShot& water = *shot.GetComponent<WaterShot>();
        int bursts = 0;
        // The handle is kept because the callback refers to a local counter; it is removed at the
        // end of the round, before the pool can hand the same shot out again.
        const auto listening = water.OnExploded().Add([&bursts] { ++bursts; });
        for (int frame = 0; frame < 240 && shot.activeSelf(); ++frame)
            Frames(1);
        EXPECT_FALSE(shot.activeSelf()) << "back in its pool at the burst";
        EXPECT_EQ(bursts, 1);
        EXPECT_TRUE(water.isExploded);
        EXPECT_EQ(Out("WaterExplosion").size(), 1u);
        // Level 10 doubles the push. For a push velocity of 10 the strength is 20, so each box
        // must rise faster than 10 and stay below a total speed of 41.
        const float strength = water.pushVelocity * (level == 0 ? 1.0f : 2.0f);
        for (SimpleTelekinesingObject* box : {&hit, &near}) {
            EXPECT_TRUE(box->IsCollected());
            EXPECT_GT(VelocityOf(*box).y, strength * 0.5f) << "thrown upwards";
            EXPECT_LT(glm::length(VelocityOf(*box)), strength * 2.0f + 1.0f);
        }
        // This box stands 1.2 to the right of the one that is hit, so outwards means positive x.
        EXPECT_GT(VelocityOf(near).x, 0.0f) << "and away from the burst";
        for (SimpleTelekinesingObject* box : {&hit, &near})
            engine::DestroyImmediate(&box->gameObject());
        water.OnExploded().Remove(listening);
        // Lets this round's explosion finish, so that it is not mixed up with the single one
        // expected in the next round.
        RunSeconds(2.5);
    }
}

TEST_F(PushAndTelekinesisGuns, AWaterShotIntoTheOpenSkyGoesBackAfterFiveSeconds)
{
    // Aimed high so that nothing is hit. Only the time can bring the shot back, between 4.9 s and
    // 5.1 s.
    TheGunOf<WaterGun>().Shot({0, 30, 10});
    engine::GameObject& shot = *Out("WaterShot").front();
    RunSeconds(4.9);
    EXPECT_TRUE(shot.activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(shot.activeSelf());
}

TEST_F(PushAndTelekinesisGuns, AStoneFallsOntoTheAimedPointBurstsOnceAndCracksTheGroundUnderIt)
{
    SimpleTelekinesingObject& box = MakeBox({1.5f, 0.4f, 10});
    Frames(30);
    StoneGun& gun = TheGunOf<StoneGun>();
    gun.Shot({0, 0, 10});
    engine::GameObject& stone = *Out("StoneShot").front();
    // The stone does not start at the muzzle but 20 units up, and falls onto the aimed point.
    EXPECT_NEAR(stone.transform().position().y, 20.0f, 1e-4f);
    StoneShot& shot = *stone.GetComponent<StoneShot>();
    int bursts = 0;
    shot.OnExploded().Add([&bursts] { ++bursts; });
    for (int frame = 0; frame < 120 && bursts == 0; ++frame)
        Frames(1);
    ASSERT_EQ(bursts, 1);
    const double burstAt = engine::Time::time();
    ASSERT_EQ(Out("StoneExplosion").size(), 1u);
    const engine::Transform& crack = Out("StoneExplosion").front()->transform();
    EXPECT_NEAR(crack.position().y, 0.1f, 1e-3f) << "on the floor, raised a little";
    EXPECT_NEAR(crack.position().x, 0.0f, 0.2f);
    // A dot product of 1 with the world's up direction means that the crack lies flat on the
    // floor.
    EXPECT_NEAR(glm::dot(crack.up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    EXPECT_TRUE(box.IsCollected());
    EXPECT_GT(VelocityOf(box).y, 0.0f);
    // The stone stays out for about 2 s after its burst; the 5 s limit ends the loop if it does
    // not return.
    while (stone.activeSelf() && engine::Time::time() - burstAt < 5)
        Frames(1);
    EXPECT_NEAR(engine::Time::time() - burstAt, 2.0, 0.05);
    // Checked again after those 2 s, so a later contact that sets off a second burst is caught.
    EXPECT_EQ(bursts, 1) << "whatever it passed through after";
}

TEST_F(PushAndTelekinesisGuns, AStoneThatBurstsWithNoGroundBelowShowsNoCrackButStillThrowsWhatIsNear)
{
    engine::GameObject& ledge = engine::GameObject::Create("Ledge");
    ledge.transform().SetPosition({100, 5, 10});
    // The box is 0.5 high around y = 5, so its top is at 5.25, the height aimed at below. It spans
    // x from 97 to 103, which leaves room for the prop at 101.5.
    ledge.AddComponent<engine::BoxCollider>().size = {6, 0.5f, 6};
    SimpleTelekinesingObject& box = MakeBox({101.5f, 5.7f, 10});
    Frames(20);
    TheGunOf<StoneGun>().Shot({100, 5.25f, 10});
    // Waits for the box to be collected, since here no crack appears that could mark the burst.
    for (int frame = 0; frame < 120 && !box.IsCollected(); ++frame)
        Frames(1);
    EXPECT_TRUE(box.IsCollected());
    EXPECT_TRUE(Out("StoneExplosion").empty());
}

} // namespace
} // namespace game::testing
