/*
 * Checks the charm that kills an enemy slowly: it stops acting at once, is defeated after two
 * seconds and disappears after five. SetUp loads a striking enemy, records the time of each
 * defeat, enters its point and runs a frame so that the fight is on. The tests call Valentine and
 * follow the wings, the body and the counters, also when the enemy was already swelling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GroundedFixture.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace game::testing {
namespace {

class Charm : public GroundedFixture {
protected:
    void SetUp() override
    {
        GroundedFixture::SetUp();
        LoadGrounded(GroundedSceneJson(GroundedEnemyJson("Striker", "[0, 0, 5]", "StrikingEnemy", "")));
        striker = Find<StrikingEnemy>("Striker");
        ASSERT_NE(striker, nullptr);
        charm = striker->GetComponent<EnemyValentining>();
        striker->OnDefeated().Add([this] { defeatTimes.push_back(engine::Time::time()); });
        EnterPoint();
        Frames(1);
    }

    StrikingEnemy* striker = nullptr;
    EnemyValentining* charm = nullptr;
    std::vector<double> defeatTimes;
};

TEST_F(Charm, ACharmedEnemyIsDefeatedOnceTwoSecondsLaterAndGoesWholeAfterFive)
{
    const double charmedAt = engine::Time::time();
    charm->Valentine();
    // The second call must neither restart the two seconds nor lead to a second defeat.
    charm->Valentine();
    EXPECT_FALSE(striker->canMove());
    EXPECT_FALSE(striker->canAttack());
    // The health is dead at once, while the defeat event follows two seconds later, so the two
    // must not be treated as one moment.
    EXPECT_FALSE(striker->EnemyHealth()->IsAlive());
    EXPECT_TRUE(striker->transform().Find("Valentined")->gameObject().activeSelf());

    RunSeconds(2.05);
    ASSERT_EQ(defeatTimes.size(), 1u);
    EXPECT_NEAR(defeatTimes.front() - charmedAt, 2.0, 0.03);
    EXPECT_EQ(pointsPassed, 1);
    EXPECT_EQ(enemiesDefeated, 0) << "the hub hears of it when the enemy goes";

    // Brings the total to 5.05 s, just past the moment when the enemy is removed.
    RunSeconds(3.0);
    EXPECT_EQ(enemiesDefeated, 1);
    EXPECT_EQ(defeatTimes.size(), 1u);
    EXPECT_EQ(pointsPassed, 1) << "the point counts it once";
    EXPECT_EQ(Find<StrikingEnemy>("Striker"), nullptr);
}

TEST_F(Charm, ItGrowsWingsThatFlapAndFloatsAwayWithoutTurning)
{
    engine::Transform& wings = *striker->transform().Find("Wings");
    engine::Rigidbody& body = *striker->GetComponent<engine::Rigidbody>();
    charm->Valentine();
    EXPECT_TRUE(wings.gameObject().activeSelf());
    EXPECT_EQ(wings.localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_FALSE(striker->GetComponent<engine::CapsuleCollider>()->enabled());

    RunSeconds(0.6);
    EXPECT_NEAR(wings.localScale().x, 1.0f, 1e-4f);
    // The flap follows the global game time, not the time since the charm. With s = 1 the first
    // wing stands at -5 degrees and the second at 5; with s = -1 they stand at -25 and 25.
    const float s = std::sin(10.0f * static_cast<float>(engine::Time::time()));
    EXPECT_NEAR(engine::Angle(wings.GetChild(0)->localRotation(), engine::AngleAxis(10 * s - 15, {0, 0, 1})), 0.0f, 0.5f);
    EXPECT_NEAR(engine::Angle(wings.GetChild(1)->localRotation(), engine::AngleAxis(15 - 10 * s, {0, 0, 1})), 0.0f, 0.5f);
    EXPECT_GT(body.velocity().y, 2.5f);
}

TEST_F(Charm, AnEnemyStillSwellingWhenCharmedBurstsLaterWithoutDyingTwice)
{
    // The growth is started first and outlasts the charm's two seconds, so both ways of dying
    // overlap on one enemy.
    striker->GetComponent<EnemyInflating>()->Inflate(0.01f, 5.0f);
    charm->Valentine();
    RunSeconds(4.0); // the growth passes the maximum meanwhile
    EXPECT_TRUE(striker->GetComponent<EnemyInflating>()->alreadyInflated());
    RunSeconds(4.0);
    EXPECT_EQ(enemiesDefeated, 1);
    EXPECT_EQ(defeatTimes.size(), 1u);
    EXPECT_EQ(pointsPassed, 1);
}

} // namespace
} // namespace game::testing
