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
#include "game/enemies/WaveSpawner.h"
#include "game/frame/ObjectPooler.h"
#include "game/player/ControlPoint.h"
#include "game/player/FinishOnBossDefeated.h"
#include "game/player/Player.h"
#include "game/progression/BonusLevelLoader.h"
#include "platform/Services.h"
#include "platform/analytics/JsonLinesAnalytics.h"

namespace game::testing {
namespace {

// The shipped robot level and wave arena, loaded as the game loads them, after their first frame.
class BossAndArenaContent : public GameFixture {
protected:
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
    void TearDown() override
    {
        engine::Localization::Unload();
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }
    static void ExpectNothingLogged()
    {
        for (const engine::Log::Entry& entry : engine::Log::Recent())
            EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception &&
                        entry.type != engine::LogType::Warning)
                << entry.message;
    }

    Player* player = nullptr;
};

TEST_F(BossAndArenaContent, TheRobotLevelEndsOnOneShownRobotWithFourTurretsAndItsOwnBossFinish)
{
    Load("Level04_RobotBoss");
    const ControlPoint* last = player->ControlPoints().back().Get();
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->bossRobot(), nullptr) << "the last point greets its robot";
    const std::vector<BossRobot*> shown = engine::FindObjectsOfType<BossRobot>();
    ASSERT_EQ(shown.size(), 1u) << "the switcher shows one of the two robots";
    EXPECT_EQ(shown.front()->gameObject().name(), "Robot_Sumo") << "the cupid robot is for the valentine event only";
    EXPECT_EQ(dynamic_cast<BossRobot*>(last->bossRobot()), shown.front());
    const std::vector<BossRobot*> all = engine::FindObjectsOfType<BossRobot>(true);
    ASSERT_EQ(all.size(), 2u);
    for (const BossRobot* robot : all) {
        EXPECT_EQ(robot->laserPlaces.size(), 4u) << robot->gameObject().name();
        EXPECT_EQ(robot->allLasers.size(), 4u) << robot->gameObject().name();
        for (const auto& laser : robot->allLasers)
            EXPECT_TRUE(laser) << robot->gameObject().name() << " names a turret that is not there";
        int finishes = 0;
        for (const FinishOnBossDefeated* finish : engine::FindObjectsOfType<FinishOnBossDefeated>(true))
            if (dynamic_cast<BossRobot*>(finish->bossRobot.Get()) == robot) {
                ++finishes;
                EXPECT_EQ(finish->gameObject().transform().parent(), robot->transform().parent()) << "the finish hides with its robot";
            }
        EXPECT_EQ(finishes, 1) << robot->gameObject().name();
    }
    Frames(120);
    ExpectNothingLogged();
}

TEST_F(BossAndArenaContent, TheArenaIsABonusLevelWhoseOnlyPointHoldsTheSpawnerTheHiddenBossAndNothingElse)
{
    Load("Arena01_Snowfield");
    EXPECT_TRUE(BonusLevelLoader::IsOnBonusLevel());
    ASSERT_EQ(player->ControlPoints().size(), 1u);
    const ControlPoint* arena = player->ControlPoints().front().Get();
    const WaveSpawner* spawner = WaveSpawner::Instance();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->_controlPoint.Get(), arena);
    EXPECT_EQ(spawner->transform().parent(), &arena->transform()) << "spawned enemies count as the point's";
    ASSERT_NE(spawner->_boss.Get(), nullptr);
    EXPECT_FALSE(spawner->_boss->gameObject().activeSelf()) << "the boss waits for its wave";
    EXPECT_NE(spawner->_boss->gameObject().name().find("Boss"), std::string::npos);
    EXPECT_TRUE(arena->AllEnemies().empty()) << "the point passes on arrival and starts wave 1";
    EXPECT_GE(spawner->_maxWavesCount, 5) << "fat enemies come from wave 5";
    ObjectPooler* pooler = ObjectPooler::Instance();
    ASSERT_NE(pooler, nullptr);
    for (const char* tag : {"EnemySnowman", "EnemyWithShield", "FatEnemy", "BlackHoleShot"}) {
        engine::GameObject* made = pooler->SpawnObject(tag);
        ASSERT_NE(made, nullptr) << tag;
        EXPECT_EQ(made->name(), tag);
        if (std::string(tag) != "BlackHoleShot") {
            EXPECT_NE(made->GetComponent<Enemy>(), nullptr) << tag;
        }
        made->SetActive(false);
    }
    Frames(120);
    ExpectNothingLogged();
}

} // namespace
} // namespace game::testing
