/*
 * Checks the fire, ice, poison and inflation guns, both held and with single shots. The first
 * three share a table that pairs each gun with the receiver it should set burning and the pool its
 * shots come from, so the same two tests run for each of them. Enemies are created at chosen
 * points in each round and destroyed at its end, which keeps one round's burning out of the next.
 * The other tests follow one shot through its pool and time its return.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ElementGunFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/FireGun.h"
#include "game/player/FireShot.h"
#include "game/player/IceGun.h"
#include "game/player/InflationGun.h"
#include "game/player/PoisonGun.h"

namespace game::testing {
namespace {

using StreamGuns = ElementGunFixture;

struct StreamCase {
    const char* name;
    std::function<Gun&()> gun;
    // Picks the one receiver of an enemy that belongs to this gun's element; the tests expect that
    // one to burn and the others not to.
    std::function<ContinuousDamageReceiver*(const ReceiverEnemy&)> receiver;
    const char* shotPool;
};

// The gun lambdas have no written return type, so returning the gun directly would mean returning
// a copy. std::ref keeps it a reference, which std::function then converts to Gun&.
const StreamCase kStreams[] = {
    {"fire", [] { return std::ref(TheGunOf<FireGun>()); }, [](const ReceiverEnemy& e) { return e.firing; }, "FireShot"},
    {"ice", [] { return std::ref(TheGunOf<IceGun>()); }, [](const ReceiverEnemy& e) { return e.freezing; }, "IceShot"},
    {"poison", [] { return std::ref(TheGunOf<PoisonGun>()); }, [](const ReceiverEnemy& e) { return e.poisioning; }, "PoisonShot"},
};

TEST_F(StreamGuns, HeldTheyShowTheirStreamAndReachEveryTargetAroundTheAimWithTheirOwnElementOnly)
{
    for (const StreamCase& c : kStreams) {
        SCOPED_TRACE(c.name);
        const ReceiverEnemy near = MakeReceiverEnemy(1000, {0, 1, 8});
        // Stands 1.2 to the side and 0.5 further back, near enough for the stream's width; the
        // third enemy, 8 to the side, must stay out of reach.
        const ReceiverEnemy beside = MakeReceiverEnemy(1000, {1.2f, 1, 8.5f});
        const ReceiverEnemy aside = MakeReceiverEnemy(1000, {8, 1, 8});
        Gun& gun = c.gun();
        Hold(gun, 20);
        EXPECT_TRUE(gun.transform().Find("Stream")->gameObject().activeSelf());
        EXPECT_TRUE(c.receiver(near)->IsBurning());
        EXPECT_TRUE(c.receiver(beside)->IsBurning()) << "the cast reaches around the aimed point";
        EXPECT_FALSE(c.receiver(aside)->IsBurning());
        // Lightning is in the list although no gun in the table uses it, so a stream that lights
        // it by mistake is caught too.
        const ContinuousDamageReceiver* all[] = {near.firing, near.freezing, near.poisioning, near.lightning};
        for (const ContinuousDamageReceiver* other : all) {
            if (other != c.receiver(near)) {
                EXPECT_FALSE(other->IsBurning()) << "only the gun's own element";
            }
        }
        gun.ResetGun();
        EXPECT_FALSE(gun.transform().Find("Stream")->gameObject().activeSelf());
        // The rate is the first hit's: 10 over 1 s.
        RunSeconds(1.2);
        EXPECT_FALSE(c.receiver(near)->IsBurning());
        // The first hit's burn costs 10, and 20 held frames at 60 per second add a third of a
        // second at the same rate, 3.33. That leaves about 986.67 of 1000, and the tolerance of 1
        // covers a few frames of difference.
        EXPECT_NEAR(near.health->CurrentHealth(), 1000.0f - (10.0f + 20 / 60.0f * 10.0f), 1.0f);
        for (const ReceiverEnemy& e : {near, beside, aside})
            engine::DestroyImmediate(e.root);
    }
}

// The three enemies stand in a row and the shot is aimed beyond the last one, so the third burns
// only if the shot went through the first two.
TEST_F(StreamGuns, ASingleShotPassesThroughThreeEnemiesSettingAllAlightAndGoesBackAfterItsTime)
{
    for (const StreamCase& c : kStreams) {
        SCOPED_TRACE(c.name);
        const ReceiverEnemy first = MakeReceiverEnemy(1000, {0, 1, 6});
        const ReceiverEnemy second = MakeReceiverEnemy(1000, {0, 1, 9});
        const ReceiverEnemy third = MakeReceiverEnemy(1000, {0, 1, 12});
        Gun& gun = c.gun();
        const double launchedAt = engine::Time::time();
        gun.Shot({0, 1, 20});
        ASSERT_EQ(Out(c.shotPool).size(), 1u);
        engine::GameObject& shot = *Out(c.shotPool).front();
        Frames(1);
        EXPECT_EQ(shot.transform().position(), ShotSteps::ShotStart(gun)) << "it waits before it flies";
        RunSeconds(1.0);
        for (const ReceiverEnemy* e : {&first, &second, &third})
            EXPECT_TRUE(c.receiver(*e)->IsBurning());
        // Fully grown by now; the scale must be back at zero once the shot has returned.
        EXPECT_NEAR(shot.transform().localScale().x, 1.0f, 1e-5f);
        const float disableTime = shot.GetComponent<TimedElementShot>()->DisableTime();
        // The 10 s limit ends the loop for a shot that stays out, and the time check below then
        // fails.
        while (shot.activeSelf() && engine::Time::time() - launchedAt < 10)
            Frames(1);
        EXPECT_NEAR(engine::Time::time() - launchedAt, disableTime, 0.05);
        EXPECT_EQ(shot.transform().localScale(), glm::vec3(0.0f));
        for (const ReceiverEnemy& e : {first, second, third})
            engine::DestroyImmediate(e.root);
    }
}

// The second shot is fired right after the first one returned and is checked 0.2 s before its own
// end. A timer still running from the first flight would have put it away early.
TEST_F(StreamGuns, AShotBackInItsPoolCarriesNoTimerOfItsLastFlightIntoItsNext)
{
    FireGun& gun = TheGunOf<FireGun>();
    gun.Shot({0, 1, 20});
    engine::GameObject& shot = *Out("FireShot").front();
    const float disableTime = shot.GetComponent<FireShot>()->DisableTime();
    RunSeconds(disableTime + 0.1);
    ASSERT_FALSE(shot.activeSelf());
    gun.Shot({0, 1, 20});
    ASSERT_EQ(Out("FireShot").front(), &shot) << "the pool hands the same shot out again";
    RunSeconds(disableTime - 0.2);
    EXPECT_TRUE(shot.activeSelf());
    // Being active is not enough: the speed shows that the shot is really flying on its second
    // use.
    EXPECT_GT(glm::length(shot.GetComponent<FireShot>()->shotBody->velocity()), 1.0f);
}

TEST_F(StreamGuns, HeldTheInflationGunSwellsWhatItHoldsAndTheShotSwellsTheFirstInflatableItMeetsOnly)
{
    const ReceiverEnemy held = MakeReceiverEnemy(1000, {0, 1, 8});
    InflationGun& gun = TheGunOf<InflationGun>();
    Hold(gun, 30);
    EXPECT_GT(held.root->transform().localScale().x, 1.2f);
    EXPECT_TRUE(held.inflating->IsGrowing());
    gun.ResetGun();
    // Removed so that it does not stand in the path of the shot fired next.
    engine::DestroyImmediate(held.root);

    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.transform().SetPosition({0, 1, 5});
    // A plain collider between the gun and the target, with nothing to inflate. The shot must get
    // past it and end at the target.
    wall.AddComponent<engine::BoxCollider>().size = {4, 4, 0.5f};
    const ReceiverEnemy target = MakeReceiverEnemy(1000, {0, 1, 10});
    const ReceiverEnemy behind = MakeReceiverEnemy(1000, {0, 1, 14});
    int swells = 0;
    const glm::vec3 before = target.root->transform().localScale();
    gun.Shot({0, 1, 20});
    engine::GameObject& shot = *Out("InflationShot").front();
    for (int frame = 0; frame < 120 && shot.activeSelf(); ++frame) {
        Frames(1);
        // Sampled after each frame, because the growing may be over by the time the loop ends. The
        // frame in which the shot returns is still counted.
        if (target.inflating->IsGrowing())
            ++swells;
    }
    EXPECT_FALSE(shot.activeSelf()) << "back in its pool at the first inflatable";
    EXPECT_GT(swells, 0);
    EXPECT_GT(target.root->transform().localScale().x, before.x);
    EXPECT_FALSE(behind.inflating->IsGrowing());
    EXPECT_FLOAT_EQ(behind.root->transform().localScale().x, 1.0f);
}

TEST_F(StreamGuns, AnInflationShotThatMeetsNothingGoesBackAfterFiveSeconds)
{
    InflationGun& gun = TheGunOf<InflationGun>();
    // Aimed high so that the shot meets nothing. It must still be out at 4.9 s and back by 5.1 s.
    gun.Shot({0, 30, 20});
    engine::GameObject& shot = *Out("InflationShot").front();
    RunSeconds(4.9);
    EXPECT_TRUE(shot.activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(shot.activeSelf());
}

} // namespace
} // namespace game::testing
