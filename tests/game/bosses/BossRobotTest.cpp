/*
 * Plays the robot boss fight in a small scene: how many turrets it mounts, how they are destroyed,
 * how the robot breaks and how its beams hurt the player. The fixture stores the level number,
 * loads the scene, starts the game and counts hits and defeats through events. A test then calls
 * GreetNStartAttack, which mounts the turrets, and lets simulated time pass. Losing the last
 * turret breaks the robot, and the defeat event follows about a second later, so the tests keep
 * these two moments apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/bosses/BossLaserCountProgression.h"
#include "game/bosses/BossRobot.h"
#include "game/bosses/RoboLaser.h"
#include "game/bosses/RoboLaserHealth.h"
#include "game/bosses/RoboLaserInflating.h"
#include "game/bosses/RoboLaserTelekinesing.h"
#include "game/bosses/RobotLimbs.h"
#include "game/enemies/EnemyFiring.h"
#include "game/enemies/EnemyLightning.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"

namespace game::testing {
namespace {

// The shipped robot 22 units in front of a player, with the pools its fight uses.
constexpr const char* kRobotScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
    {"type": "GameConstants"}, {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
    {"type": "ObjectPooler", "pools": ["audio/AudioSourcePool.json", "data/pools/Explosion.json", "data/pools/Robot_Breakable.json"]}]},
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [60, 1, 80]}]},
  {"name": "Player", "position": [0, 0, 0], "components": [{"type": "Player"}, {"type": "PlayerHealth"}]},
  {"prefab": "prefabs/bosses/RobotSumo.json", "position": [0, 0, 22], "rotation": [0, 180, 0]}
]})";

class BossRobotTest : public GameFixture {
protected:
    // `shownLevel`: the level number the player sees, which picks the turret count.
    void LoadRobot(int shownLevel)
    {
        // Stored before the scene loads, because the number of turrets depends on it.
        engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, shownLevel);
        AddScene("Robot", kRobotScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Robot"));
        Frames(1);
        hub = Observer::Instance();
        robot = engine::FindObjectOfType<BossRobot>();
        ASSERT_NE(robot, nullptr);
        hub->OnStartGame.Raise();
        // Counts the damage events and ignores their amount, so a hit here means one event however
        // large the damage is.
        hub->OnPlayerDamaged.Add([this](float) { ++hits; });
        robot->OnDefeated().Add([this] { ++defeats; });
    }
    // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, as the
    // cast alone would drop one whenever the product lands just below a whole number: 1.1 s
    // becomes 66.5 and is cut to 66.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Indexes the turrets that were mounted, so it works only after GreetNStartAttack; at() throws
    // for an index beyond them.
    [[nodiscard]] RoboLaser& Turret(std::size_t index) const { return *robot->ActiveLasers().at(index).Get(); }

    Observer* hub = nullptr;
    BossRobot* robot = nullptr;
    int hits = 0;
    int defeats = 0;
};

struct CountCase {
    int shownLevel;
    int turrets;
};

class TurretCount : public BossRobotTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TurretCount, TheRobotMountsAsManyTurretsAsTheLevelStepsSayEachOnItsOwnMountingPoint)
{
    LoadRobot(GetParam().shownLevel);
    robot->GreetNStartAttack();
    ASSERT_EQ(static_cast<int>(robot->ActiveLasers().size()), GetParam().turrets);
    // A mounting point is told apart by the parent and by local x and y packed into one number: x
    // 2 and y 1 give 102. Two turrets on one point make the same key, the set keeps it once and
    // the size check below fails.
    std::set<std::pair<const engine::Transform*, float>> mounts;
    for (std::size_t i = 0; i < robot->ActiveLasers().size(); ++i) {
        const RoboLaser& turret = Turret(i);
        EXPECT_TRUE(turret.gameObject().activeInHierarchy());
        mounts.insert({turret.transform().parent(), turret.transform().localPosition().x + 100.0f * turret.transform().localPosition().y});
    }
    EXPECT_EQ(static_cast<int>(mounts.size()), GetParam().turrets) << "no two turrets share a mounting point";
    // Only the first level fixes which point is used; for the other levels it is enough that the
    // points differ.
    if (GetParam().shownLevel == 1) {
        EXPECT_EQ(Turret(0).transform().localPosition(), robot->laserPlaces.front()->transform().localPosition())
            << "on the first level turret 0 sits on mounting point 0";
    }
    // A second report of the player's arrival leaves the turrets where they are.
    const glm::vec3 first = Turret(0).transform().position();
    // Mounting again would change the count or move turret 0, so both are compared with the state
    // after the first call.
    robot->GreetNStartAttack();
    EXPECT_EQ(static_cast<int>(robot->ActiveLasers().size()), GetParam().turrets);
    EXPECT_EQ(Turret(0).transform().position(), first);
}

// The shipped steps: one turret from level 1, two from 5, three from 9, four from 13.
INSTANTIATE_TEST_SUITE_P(ShippedSteps, TurretCount,
                         ::testing::Values(CountCase{1, 1}, CountCase{4, 1}, CountCase{5, 2}, CountCase{9, 3}, CountCase{12, 3},
                                           CountCase{13, 4}, CountCase{40, 4}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return "Level" + std::to_string(info.param.shownLevel); });

TEST_F(BossRobotTest, AStepAskingForMoreTurretsThanThereAreOrForNoneIsHeldWithinOneAndTheMountingPoints)
{
    LoadRobot(20);
    BossLaserCountProgression steps;
    robot->laserCountProgression = {&steps, ""};
    // Pairs of the number a step asks for and the number used. The result is held between 1 and
    // the four mounting points: -3 becomes 1, 4 stays 4 and 7 becomes 4.
    for (const auto& [asked, used] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {4, 4}, {7, 4}, {1000, 4}}) {
        steps.progressionSteps = {{asked, 1}};
        EXPECT_EQ(robot->LaserCount(20), used) << asked << " asked for";
    }
    // The same limit has to hold on the way through the greeting, not just in LaserCount.
    steps.progressionSteps = {{0, 1}};
    robot->GreetNStartAttack();
    EXPECT_EQ(robot->ActiveLasers().size(), 1u) << "a robot with no turret could never be beaten";
}

TEST_F(BossRobotTest, ARobotLeftWithoutTurretsBreaksAtOnceSoTheLevelCanStillBeWon)
{
    LoadRobot(3);
    // Emptied before the greeting, so the greeting finds nothing to mount and has to break the
    // robot itself.
    robot->allLasers.clear();
    robot->GreetNStartAttack();
    EXPECT_FALSE(robot->IsAlive());
    // Slightly more than the second that passes between the break and the defeat event.
    Seconds(1.1f);
    EXPECT_EQ(defeats, 1);
}

// Each element that reaches a turret takes it out: burning and sparks wear it down, inflation
// past its size and a telekinetic pull held long enough each take it at once.
struct ElementCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(RoboLaser&)> attack;
    float seconds; // how long the element takes at most
};

class TurretKill : public BossRobotTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(TurretKill, TheElementDestroysTheTurretAndTheLastTurretBreaksTheRobot)
{
    // Level 1 mounts a single turret, so the one destroyed here is also the last and the robot
    // must fall with it.
    LoadRobot(1);
    robot->GreetNStartAttack();
    Seconds(1.5f); // risen
    // Still read after the kill: a destroyed turret is switched off, not deleted, so the reference
    // holds.
    RoboLaser& turret = Turret(0);
    GetParam().attack(turret);
    Seconds(GetParam().seconds);
    EXPECT_TRUE(turret.Health()->AlreadyExploded());
    EXPECT_FALSE(turret.gameObject().activeInHierarchy());
    EXPECT_EQ(robot->DefeatedLasersCount(), 1);
    EXPECT_FALSE(robot->IsAlive());
    EXPECT_FALSE(robot->gameObject().activeInHierarchy());
}

// The first three attacks only start an effect, which then works during the time given last. The
// two telekinesis attacks run their frames themselves and have done their work when the wait
// begins. They call the engine directly because these lambdas stand outside the fixture.
INSTANTIATE_TEST_SUITE_P(Elements, TurretKill,
                         ::testing::Values(ElementCase{"Fire", [](RoboLaser& t) { t.GetComponent<EnemyFiring>()->Fire(1000.0f, 0.5f); }, 1.0f},
                                           ElementCase{"Lightning", [](RoboLaser& t) { t.GetComponent<EnemyLightning>()->Conduct(1000.0f, 0.5f); }, 1.0f},
                                           ElementCase{"Inflation", [](RoboLaser& t) { t.GetComponent<RoboLaserInflating>()->Inflate(0.05f, 2.0f); }, 1.0f},
                                           ElementCase{"TelekinesisRay",
                                                       [](RoboLaser& t) {
                                                           // The ray pulls once a frame while it is held on the turret.
                                                           auto* pull = t.GetComponent<RoboLaserTelekinesing>();
                                                           // The time to break in frames plus two spare ones; a
                                                           // time of 2 s would give 122 pulls.
                                                           for (int frame = 0; frame < static_cast<int>(60 * pull->timeToBreak) + 2; ++frame) {
                                                               pull->Collect(nullptr, glm::vec3(0.0f));
                                                               // One frame after each pull, so that the pull builds
                                                               // up over time as it does under a held ray.
                                                               engine::Engine::RunFrames(1);
                                                           }
                                                       },
                                                       1.0f},
                                           ElementCase{"TelekinesisShots",
                                                       [](RoboLaser& t) {
                                                           // Every shot that flies into the turret pulls on it for a
                                                           // fifth of the time to break.
                                                           engine::GameObject& shot = engine::GameObject::Create("TelekinesisShot");
                                                           shot.SetTag("TelekinesisShot");
                                                           // A trigger reports the overlap without pushing the
                                                           // turret, and the kinematic body below leaves the
                                                           // shot where the test puts it.
                                                           shot.AddComponent<engine::SphereCollider>().isTrigger = true;
                                                           shot.AddComponent<engine::Rigidbody>().SetKinematic(true);
                                                           // One shot's share of the time to break. After
                                                           // kShotsToBreak shots the shares add up to the whole
                                                           // time.
                                                           const float pull = t.GetComponent<RoboLaserTelekinesing>()->timeToBreak / RoboLaserTelekinesing::kShotsToBreak;
                                                           for (int hit = 0; hit < RoboLaserTelekinesing::kShotsToBreak; ++hit) {
                                                               // Asked before each shot, so the turret must outlast
                                                               // all shots but the last.
                                                               EXPECT_FALSE(t.Health()->AlreadyExploded()) << "torn off after " << hit << " shots";
                                                               shot.transform().SetPosition(t.transform().position());
                                                               // Waits out this shot's share and three frames more,
                                                               // so its pull is complete before the shot is taken
                                                               // away.
                                                               engine::Engine::RunFrames(static_cast<int>(pull * 60.0f) + 3);
                                                               // Far below the scene, to end the contact. Left in
                                                               // place, the shot would not enter the turret anew on
                                                               // the next round.
                                                               shot.transform().SetPosition(glm::vec3(0.0f, -50.0f, 0.0f));
                                                               engine::Engine::RunFrames(3);
                                                           }
                                                       },
                                                       1.0f}),
                         [](const ::testing::TestParamInfo<ElementCase>& info) { return std::string(info.param.name); });

TEST_F(BossRobotTest, TheBreakShowsThePiecesInTheRobotsPoseAtOnceAndTheDefeatFollowsASecondLater)
{
    LoadRobot(1);
    robot->GreetNStartAttack();
    Seconds(1.5f);
    // Taken before the blow, since the robot is switched off once it breaks and the pieces must
    // appear where its head was.
    const glm::vec3 head = robot->robotLimbs->head->transform().position();
    // Damage far beyond what a turret takes, so that one call destroys it.
    Turret(0).Health()->TakeDamage(1.0e6f);
    const RobotLimbs* pieces = nullptr;
    // The robot carries limbs as well, so the broken copy is picked out by its name.
    for (RobotLimbs* limbs : engine::FindObjectsOfType<RobotLimbs>())
        if (limbs->gameObject().name() == "Robot_Breakable")
            pieces = limbs;
    ASSERT_NE(pieces, nullptr) << "the broken robot came out of its pool";
    EXPECT_LT(glm::length(pieces->head->transform().position() - head), 0.01f);
    EXPECT_EQ(defeats, 0);
    // No defeat after 0.9 s, one after 1.1 s, and still one after 4.1 s: the event comes about a
    // second after the break and is not raised again.
    Seconds(0.9f);
    EXPECT_EQ(defeats, 0);
    Seconds(0.2f);
    EXPECT_EQ(defeats, 1);
    Seconds(3.0f);
    EXPECT_EQ(defeats, 1);
    EXPECT_FALSE(Turret(0).IsCharging()) << "the restart after the lost turret does nothing once the robot is broken";
}

TEST_F(BossRobotTest, ALostTurretStopsTheOthersAndTheyChargeAnewASecondLater)
{
    LoadRobot(5);
    robot->GreetNStartAttack();
    ASSERT_EQ(robot->ActiveLasers().size(), 2u);
    Seconds(3.5f); // the attack starts 3 s after the greeting
    EXPECT_TRUE(Turret(1).IsCharging());
    Turret(0).Health()->TakeDamage(1.0e6f);
    // No frame has run since the blow, so the other turret must stop charging within the same
    // call.
    EXPECT_FALSE(Turret(1).IsCharging());
    EXPECT_FALSE(Turret(1).IsShooting());
    // Just past the one-second pause after a loss; the remaining turret has to be charging again.
    Seconds(1.1f);
    EXPECT_TRUE(Turret(1).IsCharging());
    EXPECT_TRUE(robot->IsAlive());
}

struct BeamCase {
    int shownLevel;
    int turrets;
};

class BeamDamage : public BossRobotTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(BeamDamage, FiringTurretsCostThePlayerOnePointPerPeriodHoweverManyFire)
{
    LoadRobot(GetParam().shownLevel);
    robot->GreetNStartAttack();
    ASSERT_EQ(static_cast<int>(robot->ActiveLasers().size()), GetParam().turrets);
    // Built from the game's own delay and charge time, so the test follows a change to either of
    // them.
    const float firesAt = BossRobot::kAttackDelay + Turret(0).fullChargeTime;
    Seconds(firesAt);
    EXPECT_EQ(hits, 0) << "no damage before a beam fires";
    Seconds(0.2f);
    for (std::size_t i = 0; i < robot->ActiveLasers().size(); ++i)
        EXPECT_TRUE(Turret(i).IsShooting());
    // Long enough for two damage periods but not for a third. Four turrets that each dealt their
    // own damage would give 8 hits where 2 are expected.
    Seconds(robot->damagePeriod * 2.0f + 0.1f);
    EXPECT_EQ(hits, 2);
}

// Levels 1 and 13 mount one and four turrets, the two ends of the range, and both must cost the
// player the same.
INSTANTIATE_TEST_SUITE_P(Turrets, BeamDamage, ::testing::Values(BeamCase{1, 1}, BeamCase{13, 4}),
                         [](const ::testing::TestParamInfo<BeamCase>& info) { return std::to_string(info.param.turrets) + "Turrets"; });

} // namespace
} // namespace game::testing
