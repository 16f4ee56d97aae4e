/*
 * Loads shipped boss levels and wave arenas and checks that their content is wired the way the
 * game code expects. The checks follow the player's route of control points to the boss or
 * spawner, then try the pooled objects the fight will ask for. Log entries count as results too:
 * after the scene has run for a while, a warning or error fails the test. Tests that visit several
 * scenes in a loop drop the localisation table and the services after each round, because Load
 * sets them up again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/bosses/BossRobot.h"
#include "game/bosses/BossSwitcher.h"
#include "game/bosses/RoboLaser.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/WaveSpawner.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/Finish.h"
#include "game/player/FinishOnBossDefeated.h"
#include "game/player/Player.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/ui/bars/BossHPBar.h"
#include "platform/Services.h"
#include "platform/analytics/JsonLinesAnalytics.h"

namespace game::testing {
namespace {

// The shipped robot level and wave arena, loaded as the game loads them, after their first frame.
class BossAndArenaContent : public GameFixture {
protected:
    // The text table and the analytics service come before the scene, which needs them while it
    // starts. The log is emptied just before loading, so later checks see what this scene wrote
    // and nothing older.
    void Load(const std::string& scene)
    {
        engine::Localization::LoadTable("Localization");
        platform::Services::Install<platform::JsonLinesAnalytics>(); // the level reports its start
        engine::Log::ClearRecent();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Frames(1);
        player = engine::FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        ASSERT_FALSE(player->ControlPoints().empty());
    }
    // The scene goes before the services, so objects that are being torn down can still reach
    // them.
    void TearDown() override
    {
        engine::Localization::Unload();
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }
    static void ExpectNothingLogged()
    {
        // Plain messages are let through; the message of each offending entry is printed, so a
        // failure names its cause.
        for (const engine::Log::Entry& entry : engine::Log::Recent())
            EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception &&
                        entry.type != engine::LogType::Warning)
                << entry.message;
    }

    Player* player = nullptr;
};

// One row per robot level: the scene, the name of the robot that must be visible, and how many
// robots exist once hidden ones are counted.
struct RobotLevel {
    const char* scene;
    const char* shown;
    std::size_t robots; // with the one the valentine event would switch to
};

TEST_F(BossAndArenaContent, TheRobotLevelEndsOnOneShownRobotWithFourTurretsAndItsOwnBossFinish)
{
    // The first robot level switches between both looks; the second always shows the cupid robot.
    for (const RobotLevel& level : {RobotLevel{"Level04_RobotBoss", "Robot_Sumo", 2}, RobotLevel{"Level12_RobotBossCupid", "Robot_Cupid", 1}}) {
        SCOPED_TRACE(level.scene);
        engine::Log::ClearRecent();
        Load(level.scene);
        const ControlPoint* last = player->ControlPoints().back().Get();
        ASSERT_NE(last, nullptr);
        EXPECT_NE(last->bossRobot(), nullptr) << "the last point greets its robot";
        // Without an argument the search skips inactive objects, so this counts visible robots;
        // the search with true further down also finds the hidden ones, two in the first level.
        const std::vector<BossRobot*> shown = engine::FindObjectsOfType<BossRobot>();
        ASSERT_EQ(shown.size(), 1u) << "one robot is shown";
        EXPECT_EQ(shown.front()->gameObject().name(), level.shown) << "the cupid robot of the first level is for the valentine event only";
        // The control point hands out its robot under a more general type, so the cast is needed
        // to compare it with the component that was found.
        EXPECT_EQ(dynamic_cast<BossRobot*>(last->bossRobot()), shown.front());
        EXPECT_EQ(engine::FindObjectsOfType<Finish>(true).size(), 0u) << "only the robot's defeat wins";
        const std::vector<BossRobot*> all = engine::FindObjectsOfType<BossRobot>(true);
        ASSERT_EQ(all.size(), level.robots);
        for (const BossRobot* robot : all) {
            EXPECT_EQ(robot->laserPlaces.size(), 4u) << robot->gameObject().name();
            EXPECT_EQ(robot->allLasers.size(), 4u) << robot->gameObject().name();
            for (const auto& laser : robot->allLasers)
                EXPECT_TRUE(laser) << robot->gameObject().name() << " names a turret that is not there";
            // Counted for each robot, hidden ones included: a robot without a finish could be
            // beaten without ending the level, and a finish bound to the other robot does not
            // count.
            int finishes = 0;
            for (const FinishOnBossDefeated* finish : engine::FindObjectsOfType<FinishOnBossDefeated>(true))
                if (dynamic_cast<BossRobot*>(finish->bossRobot.Get()) == robot) {
                    ++finishes;
                    // Sharing a parent lets one switch on that parent show or hide the robot and
                    // its finish together.
                    EXPECT_EQ(finish->gameObject().transform().parent(), robot->transform().parent()) << "the finish hides with its robot";
                }
            EXPECT_EQ(finishes, 1) << robot->gameObject().name();
        }
        ObjectPooler* pooler = ObjectPooler::Instance();
        ASSERT_NE(pooler, nullptr);
        engine::GameObject* pieces = pooler->SpawnObject("Robot_Breakable");
        ASSERT_NE(pieces, nullptr) << "the robot breaks into its pooled copy";
        // Put away at once, so the pieces take no part in the two seconds that run next.
        pieces->SetActive(false);
        Frames(120);
        ExpectNothingLogged();
        engine::Localization::Unload();
        platform::Services::UninstallAll();
    }
}

// A grounded boss: the last fighting point holds one big enemy named "Boss..." and nothing else,
// and the boss bar finds it when the level starts and follows its health.
class GroundedBossLevel : public BossAndArenaContent, public ::testing::WithParamInterface<const char*> {};

// Looks for the boss in the last point but one, checks that it is alone and unmistakable by name,
// then starts the game and follows the bar to it. The order matters: the bar picks its boss when
// the start is raised, so its reference and values are read only after that.
TEST_P(GroundedBossLevel, ShowsTheBarOfItsOneBigBoss)
{
    Load(GetParam());
    const std::vector<engine::Ref<ControlPoint>>& route = player->ControlPoints();
    ASSERT_GE(route.size(), 3u);
    // With three points this is index 1; the point after it lies behind the boss fight.
    const ControlPoint* bossPoint = route[route.size() - 2].Get();
    ASSERT_NE(bossPoint, nullptr);
    const auto enemies = bossPoint->AllEnemies();
    ASSERT_EQ(enemies.size(), 1u) << "the boss fights alone";
    // Counts the name mark over all active enemies of the level and not just this point, since a
    // second match would leave the bar's choice open.
    int named = 0;
    for (const Enemy* enemy : engine::FindObjectsOfType<Enemy>())
        named += enemy->gameObject().name().find(BossHPBar::kBossNameMark) != std::string::npos ? 1 : 0;
    EXPECT_EQ(named, 1);
    BossHPBar* bar = engine::FindObjectOfType<BossHPBar>(true);
    ASSERT_NE(bar, nullptr);
    Frames(1);
    ExpectNothingLogged();
    Observer* hub = Observer::Instance();
    ASSERT_NE(hub, nullptr);
    hub->OnStartGame.Raise();
    Frames(1);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "the boss bar stays hidden"));
    ASSERT_NE(bar->boss.Get(), nullptr) << "the bar found no boss";
    EXPECT_TRUE(bar->gameObject().activeInHierarchy());
    const EnemyHealth* health = bar->boss->GetComponent<EnemyHealth>();
    ASSERT_NE(health, nullptr);
    // The boss needs more than 320 health. Nothing has hit it yet, so the bar's current value
    // equals its maximum.
    EXPECT_GT(health->maxHealth, 2 * 160.0f) << "bigger than a fat enemy";
    EXPECT_FLOAT_EQ(bar->MaxValue(), health->maxHealth);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), health->maxHealth);
}

// The scene name becomes the test's suffix, which works because these names hold only letters,
// digits and underscores, as the test library requires.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, GroundedBossLevel, ::testing::Values("Level08_boss_Foundry", "Level16_boss_Mine"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(BossAndArenaContent, TheArenaIsABonusLevelWhoseOnlyPointHoldsTheSpawnerTheHiddenBossAndNothingElse)
{
    for (const char* scene : {"Arena01_Snowfield", "Arena02_Canyon"}) {
        SCOPED_TRACE(scene);
        engine::Log::ClearRecent();
        Load(scene);
        EXPECT_TRUE(BonusLevelLoader::IsOnBonusLevel());
        ASSERT_EQ(player->ControlPoints().size(), 1u);
        const ControlPoint* arena = player->ControlPoints().front().Get();
        const WaveSpawner* spawner = WaveSpawner::Instance();
        ASSERT_NE(spawner, nullptr);
        // The spawner must point back at the same control point it hangs under; the two links are
        // stored separately and could drift apart when a scene is edited.
        EXPECT_EQ(spawner->_controlPoint.Get(), arena);
        EXPECT_EQ(spawner->transform().parent(), &arena->transform()) << "spawned enemies count as the point's";
        ASSERT_NE(spawner->_boss.Get(), nullptr);
        EXPECT_FALSE(spawner->_boss->gameObject().activeSelf()) << "the boss waits for its wave";
        EXPECT_NE(spawner->_boss->gameObject().name().find("Boss"), std::string::npos);
        // The hidden boss must not be counted here, or the point would wait for an enemy that only
        // a later wave brings out.
        EXPECT_TRUE(arena->AllEnemies().empty()) << "the point passes on arrival and starts wave 1";
        EXPECT_GE(spawner->_maxWavesCount, 5) << "fat enemies come from wave 5";
        ObjectPooler* pooler = ObjectPooler::Instance();
        ASSERT_NE(pooler, nullptr);
        // Spawning each tag once shows that the pool knows it and that the copy carries the tag as
        // its name. The shot is no enemy, so it is left out of the component check.
        for (const char* tag : {"EnemySnowman", "EnemyWithShield", "FatEnemy", "BlackHoleShot"}) {
            engine::GameObject* made = pooler->SpawnObject(tag);
            ASSERT_NE(made, nullptr) << tag;
            EXPECT_EQ(made->name(), tag);
            if (std::string(tag) != "BlackHoleShot") {
                EXPECT_NE(made->GetComponent<Enemy>(), nullptr) << tag;
            }
            // A copy left active would join the 120 frames below and could act or log there.
            made->SetActive(false);
        }
        Frames(120);
        ExpectNothingLogged();
        engine::Localization::Unload();
        platform::Services::UninstallAll();
    }
}

} // namespace
} // namespace game::testing
