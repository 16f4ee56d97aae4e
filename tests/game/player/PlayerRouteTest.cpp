/*
 * Drives a player along small routes and checks which points start and pass, how long moves take
 * and where the camera looks. Each test builds its scene with Load, raises OnStartGame, steps time
 * with Frames or FramesUntilAt, and then reads the player and the `started` and `passed` name
 * lists kept by the base fixture. Settings such as cameraFollowEnemy are changed between Load and
 * OnStartGame, so that the whole route runs with them. Timings assume 60 frames per second and,
 * unless a test loads another speed, 5 units per second.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerRig.h"

namespace game::testing {
namespace {

class Route : public PlayerScene {
protected:
    // The player's camera points this many degrees away from `point`.
    [[nodiscard]] float CameraDegreesFrom(glm::vec3 point) const
    {
        const engine::Transform& view = player->Camera()->transform();
        const glm::vec3 towards = glm::normalize(point - view.position());
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN and every comparison with the result would fail, hence the clamp.
        return glm::degrees(std::acos(std::clamp(glm::dot(view.forward(), towards), -1.0f, 1.0f)));
    }
};

TEST_F(Route, APointWithoutEnemiesIsPassedOnEntryAndThePlayerMovesStraightOn)
{
    Load({{{0, 0, 5}}, {{0, 0, 10}, MoveTypeToNextPoint::Move, {{0, 0, 4}}}});
    hub->OnStartGame.Raise();
    const int frames = FramesUntilAt(1);
    EXPECT_EQ(passed, (std::vector<std::string>{"Point0"}));
    EXPECT_EQ(started, (std::vector<std::string>{"Point0", "Point1"}));
    EXPECT_EQ(player->currentControlPointIndex(), 1);
    // 10 units at 5 per second; passing the empty point on entry costs no time.
    EXPECT_NEAR(frames / 60.0f, 2.0f, 0.1f);
    // One more second at a point with a living enemy must not advance the index.
    Frames(60);
    EXPECT_EQ(player->currentControlPointIndex(), 1) << "the enemy of the second point still stands";
}

TEST_F(Route, APointWhoseEnemiesFellFromAfarPassesWhenThePlayerArrives)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}, {{0, 0, 10}, MoveTypeToNextPoint::Move, {{1, 0, 3}, {-1, 0, 3}}}});
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    // Both enemies of the second point fall while the player stands at the first. The point
    // reports its pass at once, but the player's index stays, because the pass belongs to another
    // point.
    EnemyAt(1, 0).Defeat();
    EnemyAt(1, 1).Defeat();
    EXPECT_EQ(passed, (std::vector<std::string>{"Point1"}));
    EXPECT_EQ(player->currentControlPointIndex(), 0) << "a pass of a point the player is not at is ignored";
    Frames(30);
    EXPECT_EQ(player->currentControlPointIndex(), 0);

    // The last enemy of the current point moves the index on within the Defeat call itself; no
    // frame runs between this line and the check.
    EnemyAt(0, 0).Defeat();
    EXPECT_EQ(player->currentControlPointIndex(), 1);
    FramesUntilAt(1);
    // Point1 is listed twice: once when its enemies fell from afar and again on arrival. The
    // second report is the one that takes the index to 2, one past the last point.
    EXPECT_EQ(passed, (std::vector<std::string>{"Point1", "Point0", "Point1"}));
    EXPECT_EQ(player->currentControlPointIndex(), 2);
}

TEST_F(Route, AJumpTakesAQuarterLongerThanAWalkAndIsNoWalk)
{
    struct Case {
        MoveTypeToNextPoint leave;
        float timeFactor;
        bool movingMidway;
    };
    for (const Case& c : {Case{MoveTypeToNextPoint::Move, 1.0f, true}, Case{MoveTypeToNextPoint::Jump, 1.25f, false}}) {
        // The second round needs `passed` to be empty again after Load, since the wait below ends
        // at the first entry.
        Load({{{0, 0, 5}, c.leave}, {{0, 0, 15}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}});
        hub->OnStartGame.Raise();
        // The empty point passes as the body enters it, a moment before arrival, and the next
        // move starts from there.
        while (passed.empty())
            Frames(1);
        const double departed = engine::Time::time();
        // The pass comes slightly before z = 5, so the expected time is worked out from the
        // distance really left and not from the 10 units between the points.
        const float distance = 15.0f - player->transform().position().z;
        // Half a second lies well inside either move.
        Frames(30);
        EXPECT_EQ(player->IsMoving(), c.movingMidway) << engine::EnumName(c.leave);
        if (c.leave == MoveTypeToNextPoint::Jump) {
            EXPECT_GT(player->transform().position().y, 1.0f) << "the jump arcs above the ground";
        }
        FramesUntilAt(1);
        // With exactly 10 units left, a walk takes 10 / 5 = 2 s and a jump 1.25 * 2 = 2.5 s; the
        // tolerance of 0.05 s is three frames.
        EXPECT_NEAR(engine::Time::time() - departed, c.timeFactor * distance / 5.0f, 0.05) << engine::EnumName(c.leave);
        EXPECT_FALSE(player->IsMoving());
    }
}

TEST_F(Route, AWalkStopsCountingAsMovingATenthOfASecondBeforeItEnds)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}});
    hub->OnStartGame.Raise();
    EXPECT_TRUE(player->IsMoving());
    Frames(53); // 1 s of walk; IsMoving ends at 0.9 s
    EXPECT_TRUE(player->IsMoving());
    // In all 56 frames, or 0.93 s: past the 0.9 s mark, yet four frames short of arrival.
    Frames(3);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_GT(glm::length(player->transform().position() - glm::vec3(0, 0, 5)), 0.1f) << "still walking";
}

TEST_F(Route, AWalkShorterThanATenthOfASecondEndsItsMovingOnTheNextFrame)
{
    // 0.25 units at 5 per second take 0.05 s, so a tenth of a second before the end would lie
    // before the start. The flag must still be raised once and then drop.
    Load({{{0, 0, 0.25f}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}});
    hub->OnStartGame.Raise();
    EXPECT_TRUE(player->IsMoving());
    Frames(1);
    EXPECT_FALSE(player->IsMoving());
}

TEST_F(Route, LosingDuringAMoveStopsThePlayerWhereItIs)
{
    Load({{{0, 0, 10}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}});
    hub->OnStartGame.Raise();
    Frames(30);
    hub->CallOnLoseLevel();
    EXPECT_FALSE(player->IsMoving());
    const glm::vec3 stoppedAt = player->transform().position();
    // The wide bounds only ask that the player was under way, so the easing of the walk does not
    // matter.
    EXPECT_GT(stoppedAt.z, 1.0f);
    EXPECT_LT(stoppedAt.z, 9.0f);
    Frames(120);
    // Exact equality after two seconds, as long as the whole walk would take, shows that nothing
    // moves the body any more.
    EXPECT_EQ(player->transform().position(), stoppedAt);
}

TEST_F(Route, TheCameraTurnsToTheNearestLivingEnemyAndTheEarlierOneOnATie)
{
    // From the point's place, Enemy0 and Enemy1 stand at the same distance; Enemy2 is farther.
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{-3, 0, 4}, {3, 0, 4}, {0, 0, 8}}}});
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    Frames(240);
    // Enemy places are offsets from their point: (-3, 0, 4) and (3, 0, 4) are both 5 units away,
    // (0, 0, 8) is 8. The tie goes to the lower index.
    EXPECT_EQ(player->nearestEnemy(), &EnemyAt(0, 0));
    // The unit added to the height matches the default lookAtAdditiveHeight of FixtureEnemy, which
    // is what the camera aims at.
    EXPECT_LT(CameraDegreesFrom(EnemyAt(0, 0).Position() + glm::vec3(0, 1, 0)), 2.0f);

    EnemyAt(0, 0).Defeat();
    Frames(240);
    EXPECT_EQ(player->nearestEnemy(), &EnemyAt(0, 1));
    EXPECT_LT(CameraDegreesFrom(EnemyAt(0, 1).Position() + glm::vec3(0, 1, 0)), 2.0f);

    // Collecting leaves the enemy alive, so this checks that the choice of target looks at
    // IsCollected as well as IsAlive.
    EnemyAt(0, 1).collected = true;
    Frames(240);
    EXPECT_EQ(player->nearestEnemy(), &EnemyAt(0, 2)) << "a collected enemy is no target";
}

TEST_F(Route, WithNoLivingEnemyLeftTheCameraReturnsToNeutral)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{-4, 0, 2}, {4, 0, 2}}}});
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    Frames(120);
    // Held as a reference, so the later checks read the rotation of their own moment.
    const engine::Transform& view = player->Camera()->transform();
    EXPECT_GT(glm::degrees(glm::angle(view.localRotation())), 20.0f) << "looking at an enemy to the side";
    EnemyAt(0, 0).Defeat();
    EnemyAt(0, 1).Defeat();
    Frames(600);
    EXPECT_LT(glm::degrees(glm::angle(view.localRotation())), 1.0f);
}

TEST_F(Route, ADestroyedEnemyReadsAsGoneToThePointAndTheCamera)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{-3, 0, 4}, {3, 0, 4}}}});
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    Frames(60);
    ASSERT_EQ(player->nearestEnemy(), &EnemyAt(0, 0));
    // Destroyed without Defeat, so OnDefeated is not raised and the references themselves have to
    // notice the loss.
    engine::Destroy(&EnemyAt(0, 0).gameObject());
    Frames(60);
    EXPECT_EQ(player->nearestEnemy(), &EnemyAt(0, 1));
    // The destroyed enemy keeps its slot in the list, and the slot tests as false.
    EXPECT_FALSE(PointAt(0).AllEnemies()[0]);
}

TEST_F(Route, AnotherEntryOfTheBodyDoesNotStartThePointAgainNorGreetTheBossTwice)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 3}}, true}});
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    auto* boss = PointAt(0).GetComponentInChildren<FixtureBoss>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->greetings, 1);
    // The body steps out of the volume and back in.
    for (const float z : {8.0f, 5.0f}) {
        // The tween lasts 0.2 s and the 30 frames 0.5 s, so the body has settled before the next
        // leg begins.
        engine::Tweens::Move(player->transform(), {0, 0, z}, 0.2f);
        Frames(30);
    }
    EXPECT_EQ(started, (std::vector<std::string>{"Point0"}));
    EXPECT_EQ(boss->greetings, 1);

    // A new count (a new wave) starts the point again on the next entry, the boss stays greeted.
    PointAt(0).CacheNestedEnemies();
    // Both legs are needed: the point starts on an entry, and a body already inside must leave
    // first.
    for (const float z : {8.0f, 5.0f}) {
        engine::Tweens::Move(player->transform(), {0, 0, z}, 0.2f);
        Frames(30);
    }
    EXPECT_EQ(started, (std::vector<std::string>{"Point0", "Point0"}));
    EXPECT_EQ(boss->greetings, 1);
}

TEST_F(Route, CachingTheEnemiesAgainCountsEachDefeatOnce)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{-1, 0, 3}, {1, 0, 3}}}, {{0, 0, 10}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}});
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    PointAt(0).CacheNestedEnemies();
    PointAt(0).CacheNestedEnemies();
    EnemyAt(0, 0).Defeat();
    // If each caching added another subscription, this single defeat would be counted several
    // times and pass a point that still has a living enemy.
    EXPECT_EQ(PointAt(0).defeatedEnemiesCount(), 1);
    EXPECT_TRUE(passed.empty());
    EnemyAt(0, 1).Defeat();
    EXPECT_EQ(passed, (std::vector<std::string>{"Point0"}));
}

TEST_F(Route, TheFinishWinsTheLevelOneRealSecondAfterTheBodyEnters)
{
    Load({{{0, 0, 5}}}, glm::vec3{0, 0, 5});
    int wins = 0;
    hub->OnWinLevel.Add([&] { ++wins; });
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    EXPECT_EQ(passed, (std::vector<std::string>{"Point0"}));
    EXPECT_EQ(wins, 0);
    // 62 frames are 1.03 s, just over the second that the finish waits.
    Frames(62);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(hub->IsGameLaunched());
}

TEST_F(Route, ACameraThatDoesNotFollowEnemiesTurnsToTheGunsAim)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{-4, 0, 2}}}});
    player->cameraFollowEnemy = false;
    // An aim target that does not turn with the camera.
    engine::GameObject& aim = *holder->CurrentGun()->Target();
    aim.transform().SetParent(nullptr);
    aim.transform().SetPosition({6, 1.6f, 15});
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    Frames(300);
    // The aim lies 6 to the right and 10 ahead of the point, about 31 degrees, while the enemy is
    // on the left, so following the wrong one fails clearly.
    EXPECT_LT(CameraDegreesFrom(aim.transform().position()), 2.0f);
}

TEST_F(Route, ACameraThatDoesNotTurnIsLeftAlone)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{-4, 0, 2}}}});
    player->rotateCamera = false;
    hub->OnStartGame.Raise();
    FramesUntilAt(0);
    Frames(120);
    EXPECT_LT(glm::degrees(glm::angle(player->Camera()->transform().localRotation())), 0.01f);
}

TEST_F(Route, ASpeedThatIsNoSpeedIsLoggedAndThePlayerArrivesAtOnce)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}}, std::nullopt, 0.0f);
    // The error is expected from loading alone, before the game starts.
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "movementSpeed must be above 0"));
    hub->OnStartGame.Raise();
    EXPECT_LE(FramesUntilAt(0, 5), 2);
}

TEST_F(Route, TheStartOfTheRouteTurnsTheCameraBackFirst)
{
    Load({{{0, 0, 5}, MoveTypeToNextPoint::Move, {{0, 0, 3}}}});
    player->Camera()->transform().SetLocalRotation(engine::Euler({0, 60, 0}));
    hub->OnStartGame.Raise();
    // 31 frames are 0.52 s, about half of the one-second walk, so the turn must be over before the
    // player arrives.
    Frames(31);
    EXPECT_LT(glm::degrees(glm::angle(player->Camera()->transform().localRotation())), 1.0f);
}

} // namespace
} // namespace game::testing
