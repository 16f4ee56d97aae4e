/*
 * Tests when a shooting enemy fires, turns, walks and stops, using a gun that records times in
 * place of real bullets. Load builds a scene from JSON fields and swaps that gun in, then
 * EnterPoint signals the player's arrival, which is what starts the attack. Since shots are
 * stamped with engine time, the gaps between them can be compared with the configured period.
 */
#include <gtest/gtest.h>

#include "GroundedFixture.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/enemies/EnemyGun.h"

namespace game::testing {
namespace {

// Counts the shots instead of launching bullets.
class CountingGun : public EnemyGun {
public:
    void Fire() override { shotTimes.push_back(engine::Time::time()); }
    std::vector<double> shotTimes;
};

class ShootingEnemies : public GroundedFixture {
protected:
    // The fields are a bare JSON fragment without braces, put into the ShootingEnemy component.
    // Each call builds a new scene and replaces both pointers, so nothing taken from an earlier
    // shooter or gun may be used afterwards.
    void Load(const std::string& fields)
    {
        LoadGrounded(GroundedSceneJson(GroundedEnemyJson("Shooter", "[0, 0, 0]", "ShootingEnemy", fields)));
        shooter = Find<ShootingEnemy>("Shooter");
        ASSERT_NE(shooter, nullptr);
        gun = &engine::GameObject::Create("Gun", &shooter->transform()).AddComponent<CountingGun>();
        shooter->gun = gun;
    }
    [[nodiscard]] float DistanceToPlayer() const
    {
        return engine::Distance(shooter->transform().position(), playerHealth->transform().position());
    }

    ShootingEnemy* shooter = nullptr;
    CountingGun* gun = nullptr;
};

TEST_F(ShootingEnemies, FiresOncePerPeriodWithAnExtraPauseOnceThePlayerHasArrived)
{
    Load(R"("shootPeriod": 1)");
    RunSeconds(2);
    EXPECT_TRUE(gun->shotTimes.empty());
    EnterPoint();
    Frames(1);
    ASSERT_EQ(gun->shotTimes.size(), 1u) << "the first shot comes at once";
    // Ten seconds are enough for six shots even at the slowest pace: gaps of 1.9 s fit five times
    // into 10 s, and the first shot comes on top.
    RunSeconds(10);
    ASSERT_GE(gun->shotTimes.size(), 6u);
    for (std::size_t i = 1; i < gun->shotTimes.size(); ++i) {
        // With a period of 1 s the bounds allow an extra pause of 0.3 to 0.9 s, and 0.02 s either
        // way for shots falling on whole frames.
        const double pause = gun->shotTimes[i] - gun->shotTimes[i - 1];
        EXPECT_GE(pause, 1.3 - 0.02);
        EXPECT_LE(pause, 1.9 + 0.02);
    }
}

TEST_F(ShootingEnemies, TurnsToFaceThePlayerEvenWhileWaiting)
{
    Load(R"("shootPeriod": 1)");
    // EnterPoint is left out on purpose, so the turning is seen without any attack.
    RunSeconds(3);
    const glm::vec3 toPlayer = engine::Normalized(playerHealth->transform().position() - shooter->transform().position());
    EXPECT_GT(glm::dot(shooter->transform().forward(), toPlayer), 0.99f);
}

TEST_F(ShootingEnemies, ClosingInItStopsForGoodWithinItsDistanceUntilItIsStartedAgain)
{
    Load(R"("moveWhenTooFar": true, "minDistanceToPlayer": 6, "movementSpeed": 3)");
    EnterPoint();
    RunSeconds(3);
    EXPECT_LE(DistanceToPlayer(), 6.0f);
    // The lower bound shows that it halts soon after crossing the limit of 6 and does not walk on
    // to the player.
    EXPECT_GT(DistanceToPlayer(), 5.8f);
    EXPECT_FALSE(shooter->canMove());

    // Pushed back out of reach, it does not come again by itself.
    shooter->transform().SetPosition({0, 0, 12});
    RunSeconds(1);
    EXPECT_FLOAT_EQ(shooter->transform().position().z, 12.0f);
    shooter->TryStartAttack();
    RunSeconds(3);
    EXPECT_LE(DistanceToPlayer(), 6.0f);
}

TEST_F(ShootingEnemies, OnlyAShooterThatShootsWhenDamagedKeepsFiringWhileItBurns)
{
    for (const bool shootWhenDamaged : {false, true}) {
        SCOPED_TRACE(shootWhenDamaged ? "shoots when damaged" : "stops when damaged");
        Load(std::string(R"("shootPeriod": 0.2, "shootWhenDamaged": )") + (shootWhenDamaged ? "true" : "false"));
        EnterPoint();
        RunSeconds(1);
        // The burn lasts 3 s, so the 2.5 s watched below lie wholly within it.
        shooter->GetComponent<EnemyFiring>()->Fire(1, 3);
        const std::size_t before = gun->shotTimes.size();
        RunSeconds(2.5);
        // With a period of 0.2 s and at most 0.9 s of extra pause a gap is no longer than 1.1 s,
        // so 2.5 s hold at least two shots.
        if (shootWhenDamaged)
            EXPECT_GE(gun->shotTimes.size(), before + 2);
        else
            EXPECT_EQ(gun->shotTimes.size(), before);
    }
}

} // namespace
} // namespace game::testing
