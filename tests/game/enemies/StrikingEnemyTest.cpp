/*
 * Checks an enemy that waits where it was placed until the player arrives, runs to a spot before
 * the player and then strikes once per period. The fixture loads one such enemy and notes the game
 * time of each OnAttack, so attackTimes holds the starts of swings while the inherited playerHits
 * counts blows that landed. The tests call EnterPoint to set the enemy going, step the clock by
 * frames or seconds and compare the two records. The later tests interrupt that cycle with ice,
 * removal and deadly damage.
 */
#include <gtest/gtest.h>

#include "GroundedFixture.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace game::testing {
namespace {

class StrikingEnemies : public GroundedFixture {
protected:
    void SetUp() override
    {
        GroundedFixture::SetUp();
        LoadGrounded(GroundedSceneJson(GroundedEnemyJson("Striker", "[0, 0, 5]", "StrikingEnemy", R"("attackPeriod": 1, "movementSpeed": 3)")));
        striker = Find<StrikingEnemy>("Striker");
        ASSERT_NE(striker, nullptr);
        striker->OnAttack.Add([this] { attackTimes.push_back(engine::Time::time()); });
    }
    [[nodiscard]] float DistanceToPlace() const { return engine::Distance(striker->transform().position(), striker->targetPlace()); }

    StrikingEnemy* striker = nullptr;
    std::vector<double> attackTimes;
};

TEST_F(StrikingEnemies, WaitsAtItsPointUntilThePlayerArrives)
{
    const glm::vec3 start = striker->transform().position();
    RunSeconds(2);
    EXPECT_EQ(striker->transform().position(), start);
    EXPECT_TRUE(attackTimes.empty());
    EXPECT_FALSE(striker->canMove());
}

TEST_F(StrikingEnemies, RunsToItsPlaceBeforeThePlayerAndStrikesAtOnceThenOncePerPeriod)
{
    EnterPoint();
    EXPECT_TRUE(striker->canMove());
    EXPECT_TRUE(striker->canAttack());
    const double enteredAt = engine::Time::time();
    // The limit is 10 s of game time, so a striker that never arrives fails the assertion below
    // instead of looping forever.
    while (attackTimes.empty() && engine::Time::time() - enteredAt < 10)
        Frames(1);
    ASSERT_FALSE(attackTimes.empty());
    // The place lies 5 units before the player, up to 1.5 to one side; from 15 units out at 3
    // units per second the run takes about 3 s.
    EXPECT_NEAR(attackTimes.front() - enteredAt, 3.0, 0.4);
    EXPECT_LE(DistanceToPlace(), StrikingEnemy::kStrikeReach);
    EXPECT_FALSE(striker->canMove()) << "at its place it stays";
    EXPECT_LE(std::abs(striker->targetSideOffset()), StrikingEnemy::kSideOffsetRange);

    // Counted from the first swing, swings fall at about 0, 1, 2 and 3 s, and blows at 0.5, 1.5
    // and 2.5 s; the fourth blow would need 3.5 s.
    RunSeconds(3.3);
    ASSERT_EQ(attackTimes.size(), 4u);
    for (std::size_t i = 1; i < attackTimes.size(); ++i)
        EXPECT_NEAR(attackTimes[i] - attackTimes[i - 1], 1.0, 0.02);
    EXPECT_EQ(playerHits, 3) << "each blow lands half a second after its swing";
}

TEST_F(StrikingEnemies, AnElementDuringTheSwingCancelsTheBlowAndTheStrikerResumesWhenItEnds)
{
    EnterPoint();
    while (attackTimes.empty())
        Frames(1);
    EnemyFreezing* ice = striker->GetComponent<EnemyFreezing>();
    ice->Fire(1, 1);
    EXPECT_FALSE(striker->canAttack());
    // This runs past the half second at which the blow would land, while the ice still holds.
    RunSeconds(0.6);
    EXPECT_EQ(playerHits, 0);
    EXPECT_EQ(attackTimes.size(), 1u);

    RunSeconds(1.0); // the ice ends
    EXPECT_TRUE(striker->canAttack());
    RunSeconds(1.0);
    EXPECT_GE(attackTimes.size(), 2u);
    EXPECT_GE(playerHits, 1);
}

TEST_F(StrikingEnemies, TheBlowOfAStrikerRemovedDuringItsSwingNeverLands)
{
    EnterPoint();
    while (attackTimes.empty())
        Frames(1);
    engine::Destroy(&striker->gameObject());
    RunSeconds(1.0);
    EXPECT_EQ(playerHits, 0);
}

TEST_F(StrikingEnemies, DefeatedByDamageItTellsThePointAndTheHubOnceAndGoes)
{
    EnterPoint();
    int defeats = 0;
    striker->OnDefeated().Add([&defeats] { ++defeats; });
    striker->GetComponent<EnemyFiring>()->Fire(1000, 1);
    Frames(2);
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(enemiesDefeated, 1);
    EXPECT_EQ(pointsPassed, 1);
    // The striker is looked up by name because the stored pointer must not be used once its object
    // is destroyed.
    EXPECT_EQ(Find<StrikingEnemy>("Striker"), nullptr);
}

} // namespace
} // namespace game::testing
