/*
 * Checks how fire, ice, poison and lightning spread a hit's damage over time, mostly by running
 * one scenario over all four receivers. The table of cases hides how each receiver is fetched and
 * hit. A Recorder must be attached before the hit, because the first damage step is dealt within
 * the hit call itself; it then notes each step and the end of the effect with their game times.
 * RunUntilIdle() plays frames until the effect is over, after which the record is compared with
 * the expected rate, total and duration.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numeric>

#include "FightFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game::testing {
namespace {

using ContinuousDamage = FightFixture;

// One of the four receivers, with the call that hits it.
struct ReceiverCase {
    const char* name;
    std::function<ContinuousDamageReceiver*(const ReceiverEnemy&)> receiver;
    // Needed because lightning is hit through Conduct and the other three through Fire.
    std::function<void(const ReceiverEnemy&, float damage, float seconds)> hit;
};

const ReceiverCase kReceivers[] = {
    {"fire", [](const ReceiverEnemy& e) { return e.firing; }, [](const ReceiverEnemy& e, float d, float s) { e.firing->Fire(d, s); }},
    {"ice", [](const ReceiverEnemy& e) { return e.freezing; }, [](const ReceiverEnemy& e, float d, float s) { e.freezing->Fire(d, s); }},
    {"poison", [](const ReceiverEnemy& e) { return e.poisioning; },
     [](const ReceiverEnemy& e, float d, float s) { e.poisioning->Fire(d, s); }},
    {"lightning", [](const ReceiverEnemy& e) { return e.lightning; },
     [](const ReceiverEnemy& e, float d, float s) { e.lightning->Conduct(d, s); }},
};

// What a receiver reported, with the game time of each damage step.
struct Record {
    // Filled together with times: damages[i] was dealt at times[i].
    std::vector<float> damages;
    std::vector<double> times;
    int stops = 0;
    // Stays at -1 until an effect has ended.
    double stoppedAt = -1;

    [[nodiscard]] float Total() const { return std::accumulate(damages.begin(), damages.end(), 0.0f); }
};

class Recorder {
public:
    // The callbacks hold a pointer to this recorder, so it has to stay in place for as long as the
    // receiver can still raise events.
    explicit Recorder(ContinuousDamageReceiver& receiver)
    {
        receiver.OnDamagedByEffect().Add([this](float damage) {
            record.damages.push_back(damage);
            record.times.push_back(engine::Time::time());
        });
        receiver.OnStopEffect().Add([this] {
            ++record.stops;
            record.stoppedAt = engine::Time::time();
        });
    }
    Record record;
};

void RunUntilIdle(const ContinuousDamageReceiver& receiver, int maxFrames = 600)
{
    // The limit of 600 frames, ten seconds at 60 a second, keeps a never-ending effect from
    // hanging the test. Reaching it isn't reported here, so callers check the stop count or
    // IsBurning().
    for (int frame = 0; frame < maxFrames && receiver.IsBurning(); ++frame)
        engine::Engine::RunFrames(1);
}

TEST_F(ContinuousDamage, OneHitDealsItsDamageEvenlyOncePerPhysicsStepForItsTimeThenTheEffectEnds)
{
    for (const ReceiverCase& c : kReceivers) {
        SCOPED_TRACE(c.name);
        const ReceiverEnemy enemy = MakeReceiverEnemy(1000);
        ContinuousDamageReceiver& receiver = *c.receiver(enemy);
        Recorder recorder(receiver);
        const double hitAt = engine::Time::time();
        c.hit(enemy, 10, 1);
        ASSERT_EQ(recorder.record.damages.size(), 1u) << "the first step is dealt at once";
        EXPECT_TRUE(receiver.effect->activeSelf());
        RunUntilIdle(receiver);

        const Record& r = recorder.record;
        // 10 damage over 1 s at 50 physics steps a second is 10 / 50 = 0.2 a step.
        for (float damage : r.damages)
            EXPECT_FLOAT_EQ(damage, 0.2f);
        // The first step comes with the hit, in the middle of a frame; the others follow the physics steps.
        for (std::size_t i = 2; i < r.times.size(); ++i)
            EXPECT_NEAR(r.times[i] - r.times[i - 1], engine::Time::fixedDeltaTime(), 1e-4);
        // The tolerance allows for about two steps of 0.2 more or less, since the hit doesn't fall
        // exactly on a physics step.
        EXPECT_NEAR(r.Total(), 10.0f, 0.41f);
        EXPECT_EQ(r.stops, 1);
        EXPECT_NEAR(r.stoppedAt - hitAt, 1.0, 0.05);
        EXPECT_FALSE(receiver.effect->activeSelf());
        // The health must have lost just what the receiver reported, no step missing or counted
        // twice.
        EXPECT_NEAR(enemy.health->CurrentHealth(), 1000.0f - r.Total(), 1e-3f);
        engine::DestroyImmediate(enemy.root);
    }
}

TEST_F(ContinuousDamage, ALaterHitKeepsTheFirstRateButBurnsOnUntilItsOwnTimeHasPassed)
{
    for (const ReceiverCase& c : kReceivers) {
        SCOPED_TRACE(c.name);
        const ReceiverEnemy enemy = MakeReceiverEnemy(1000);
        ContinuousDamageReceiver& receiver = *c.receiver(enemy);
        Recorder recorder(receiver);
        c.hit(enemy, 10, 1);
        Frames(30); // half a second
        const double secondHitAt = engine::Time::time();
        // On its own this hit would deal 100 / 50 = 2 a step. While the first effect runs, it only
        // moves the end, and the steps stay at 0.2.
        c.hit(enemy, 100, 1);
        RunUntilIdle(receiver);

        const Record& r = recorder.record;
        for (float damage : r.damages)
            EXPECT_FLOAT_EQ(damage, 0.2f);
        EXPECT_EQ(r.stops, 1);
        EXPECT_NEAR(r.stoppedAt - secondHitAt, 1.0, 0.05);
        // Half a second of the first hit and a full second from the later one make 1.5 s at 10 a
        // second, so 15, give or take three steps.
        EXPECT_NEAR(r.Total(), 15.0f, 0.61f);
        engine::DestroyImmediate(enemy.root);
    }
}

TEST_F(ContinuousDamage, AHitAfterTheEffectEndedStartsAFreshEffectAtItsOwnRate)
{
    const ReceiverEnemy enemy = MakeReceiverEnemy(1000);
    Recorder recorder(*enemy.firing);
    enemy.firing->Fire(10, 1);
    RunUntilIdle(*enemy.firing);
    const std::size_t firstEffectSteps = recorder.record.damages.size();
    enemy.firing->Fire(50, 0.5f);
    RunUntilIdle(*enemy.firing);
    // 50 damage over 0.5 s is 100 a second, or 2 a step. The old rate of 0.2 must not survive the
    // end of the first effect.
    EXPECT_FLOAT_EQ(recorder.record.damages.back(), 2.0f);
    EXPECT_EQ(recorder.record.stops, 2);
    EXPECT_GT(recorder.record.damages.size(), firstEffectSteps);
}

TEST_F(ContinuousDamage, OnADeadEnemyLightningDoesNothingWhileFireBurnsIntoAHealthThatIgnoresIt)
{
    const ReceiverEnemy enemy = MakeReceiverEnemy(5);
    enemy.health->TakeDamage(5);
    ASSERT_FALSE(enemy.health->IsAlive());
    EXPECT_FALSE(enemy.lightning->canConduct);
    int damaged = 0;
    // Added after the killing blow, so that blow isn't counted and the number must stay at 0.
    enemy.health->OnDamaged.Add([&damaged] { ++damaged; });
    Recorder sparks(*enemy.lightning);
    Recorder flames(*enemy.firing);

    enemy.lightning->Conduct(10, 1);
    enemy.firing->Fire(10, 1);
    Frames(10);

    EXPECT_TRUE(sparks.record.damages.empty());
    EXPECT_FALSE(enemy.lightning->effect->activeSelf());
    EXPECT_FALSE(enemy.lightning->IsBurning());
    // The receiver goes on reporting steps after death; it is the health that drops them.
    EXPECT_FALSE(flames.record.damages.empty());
    EXPECT_TRUE(enemy.firing->effect->activeSelf());
    EXPECT_EQ(damaged, 0);
    EXPECT_FLOAT_EQ(enemy.health->CurrentHealth(), 0.0f);
}

TEST_F(ContinuousDamage, DeathHidesEveryEffectWhileTheirTimersRunOut)
{
    const ReceiverEnemy enemy = MakeReceiverEnemy(3);
    // The weak ice hit comes first, so that two effects are showing when the fire kills.
    enemy.freezing->Fire(1, 1);
    // The first step is 1000 / 50 = 20, more than the 3 health, so the enemy is dead before any
    // frame has run.
    enemy.firing->Fire(1000, 1);
    ASSERT_FALSE(enemy.health->IsAlive());
    EXPECT_FALSE(enemy.firing->effect->activeSelf());
    EXPECT_FALSE(enemy.freezing->effect->activeSelf());
    EXPECT_TRUE(enemy.firing->IsBurning());
    // Both hits last 1 s from the same moment, so once the fire has run out the ice must have too.
    RunUntilIdle(*enemy.firing);
    EXPECT_FALSE(enemy.freezing->IsBurning());
}

TEST_F(ContinuousDamage, AHitWithoutATimeToSpreadItsDamageOverIsRefusedWithOneError)
{
    const ReceiverEnemy enemy = MakeReceiverEnemy(100);
    Recorder recorder(*enemy.firing);
    // NaN is tried as well because any ordering comparison with it is false, so a plain test for
    // "zero or less" would let it through.
    for (float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        enemy.firing->Fire(10, seconds);
    Frames(5);
    EXPECT_TRUE(recorder.record.damages.empty());
    EXPECT_FALSE(enemy.firing->IsBurning());
    EXPECT_FLOAT_EQ(enemy.health->CurrentHealth(), 100.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "hits are ignored"));
}

} // namespace
} // namespace game::testing
