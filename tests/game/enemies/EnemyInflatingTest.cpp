/*
 * Checks an enemy that swells by a fixed amount per physics step, bursts past its maximum size,
 * then rises, spins and throws confetti. SetUp builds the enemy with a maximum of 2 and counts its
 * burst and stop events in fields. RunSteps advances frames but counts physics steps, because
 * growth goes by steps and a frame need not hold exactly one. The tests therefore wait by steps
 * for growth and by game time for the confetti.
 */
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game::testing {
namespace {

class Inflating : public FightFixture {
protected:
    void SetUp() override
    {
        FightFixture::SetUp();
        std::vector<std::unique_ptr<engine::GameObject>> templates;
        // The pool needs an object of the name that the confetti test later counts with OutOf.
        templates.push_back(engine::GameObject::CreateDetached("Confetti"));
        MakePooler(std::move(templates));
        enemy = MakeReceiverEnemy(100);
        inflating = enemy.inflating;
        inflating->maxSize = 2.0f;
        inflating->confettiDelay = 2.0f;
        inflating->rigidbody = enemy.root->GetComponent<engine::Rigidbody>();
        inflating->collider = enemy.root->GetComponent<engine::Collider>();
        inflating->OnInflated().Add([this](float delay) {
            ++inflatedEvents;
            inflatedDelay = delay;
            // Taken while the frame is still running, before RunSteps adds that frame's steps, so
            // it can lag the true step by one. The burst test allows a range for this.
            burstAtStep = steps;
        });
        inflating->OnStopEffect().Add([this] { ++stops; });
    }
    // Counts physics steps from the first hit, the way the growth sees them.
    void RunSteps(int count)
    {
        const std::uint64_t until = steps + static_cast<std::uint64_t>(count);
        while (steps < until) {
            const double before = engine::Time::fixedTime();
            Frames(1);
            // The number of steps comes from how far fixed time moved. Rounding removes floating
            // point noise, and a frame without a step adds zero.
            steps += static_cast<std::uint64_t>(std::lround((engine::Time::fixedTime() - before) / engine::Time::fixedDeltaTime()));
        }
    }

    ReceiverEnemy enemy;
    EnemyInflating* inflating = nullptr;
    int inflatedEvents = 0;
    float inflatedDelay = 0;
    std::uint64_t steps = 0;
    std::uint64_t burstAtStep = 0;
    int stops = 0;
};

TEST_F(Inflating, AnEnemySwellsEveryStepAndBurstsOnceAtTheFirstStepPastItsMaximum)
{
    inflating->Inflate(0.01f, 3.0f);
    EXPECT_NEAR(enemy.root->transform().localScale().x, 1.01f, 1e-5f) << "the first step is at once";
    // The call itself made the size 1.01, so 99 more steps bring it to 2.00, which is at the
    // maximum but not past it. The next step, to 2.01, bursts it.
    RunSteps(99);
    EXPECT_EQ(inflatedEvents, 0);
    EXPECT_LE(enemy.root->transform().localScale().x, 2.0f + 1e-4f);
    RunSteps(3);
    EXPECT_EQ(inflatedEvents, 1);
    EXPECT_GE(burstAtStep, 99u);
    EXPECT_LE(burstAtStep, 101u);
    EXPECT_FLOAT_EQ(inflatedDelay, 2.0f);
    EXPECT_GT(inflating->currentSize().x, 2.0f);
    EXPECT_FALSE(enemy.health->IsAlive()) << "the health dies of it without a defeat";

    // The growth runs on until its timer ends; new hits change nothing.
    inflating->Inflate(0.5f, 100.0f);
    // The growth lasts 3 s, or 150 steps at 50 a second. With the 102 steps already run, 60 more
    // make 162, so the timer has ended.
    RunSteps(60);
    EXPECT_EQ(inflatedEvents, 1);
    EXPECT_FALSE(inflating->IsGrowing());
    EXPECT_EQ(stops, 1);
}

TEST_F(Inflating, ConfettiBurstsOnceTheConfettiDelayAfterTheBurst)
{
    inflating->Inflate(0.05f, 5.0f);
    for (int frame = 0; frame < 600 && inflatedEvents == 0; ++frame)
        Frames(1);
    ASSERT_EQ(inflatedEvents, 1);
    const double burstAt = engine::Time::time();
    // The limit of 5 s ends the loop when no confetti comes, so the check below fails instead of
    // the test hanging.
    while (OutOf("Confetti") == 0 && engine::Time::time() - burstAt < 5.0)
        Frames(1);
    EXPECT_NEAR(engine::Time::time() - burstAt, 2.0, 0.05);
    Frames(300);
    EXPECT_EQ(OutOf("Confetti"), 1);
}

TEST_F(Inflating, TheBurstBodyRisesWithASteadyAccelerationOfFiveAndSpinsUp)
{
    engine::Rigidbody& body = *enemy.root->GetComponent<engine::Rigidbody>();
    // The first growth step happens inside the call: 1 + 1.5 = 2.5 is already past 2, so the burst
    // needs no frame.
    inflating->Inflate(1.5f, 5.0f);
    ASSERT_EQ(inflatedEvents, 1) << "one step past the maximum";
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());
    EXPECT_FALSE(inflating->collider->enabled());
    RunSteps(50);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 5.0f, 0.15f);
    const float spin = glm::length(body.angularVelocity());
    EXPECT_GT(spin, 1.8f);
    EXPECT_LE(spin, 4.0f);
    const float heightBefore = body.transform().position().y;
    RunSteps(50);
    EXPECT_NEAR(body.velocity().y, 10.0f, 0.2f);
    // Speeding up from 5 to 10 over one second covers about 7.5, so a rise of 5 leaves a wide
    // margin.
    EXPECT_GT(body.transform().position().y, heightBefore + 5.0f);
}

TEST_F(Inflating, AnImpossibleMaximumLeavesTheEnemyUninflatable)
{
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.SetActive(false);
    EnemyInflating& broken = other.AddComponent<EnemyInflating>();
    // The object is inactive while the maximum is set, so the component first wakes with the
    // impossible value and reports it then.
    broken.maxSize = 0.0f;
    other.SetActive(true);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "cannot be inflated"));
    broken.Inflate(0.5f, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 1.0f);
}

} // namespace
} // namespace game::testing
