/*
 * Runs the arena from the player's arrival through growing waves of enemies to the boss and the
 * win. The fixture loads a scene built from three wave settings, raises the start of the game and
 * moves a kinematic body into the control point, whose passing sets off the first wave. Each test
 * then repeats one cycle: wait until a wave attacks, inspect the enemies the point holds, forget
 * the attack and defeat them, which brings on the next wave. WatchAttacks has to follow LoadArena,
 * and ForgetAttack has to come before Defeat, for WaitForWave to tell one wave from the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/Shield.h"
#include "game/enemies/WaveSpawner.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/IRouteEnemy.h"

namespace game::testing {
namespace {

// CountInterstitial is a plain function with no fixture to write to, so its count lives at
// namespace scope and LoadArena zeroes it for each test.
int gInterstitials = 0;
void CountInterstitial() { ++gInterstitials; }

// Wave n holds start + n * increment enemies, so the increment already counts in wave 1: start 2
// and increment 3 give 5, 8, 11 and so on. The boss follows as wave number waves + 1.
struct WaveSettings {
    int start = 0;
    int increment = 3;
    int waves = 0;
};

// The arena as the content builds it, with the shipped enemy pools: the control point with its
// hidden boss and its spawner, and a player's body that can walk in and out of the point. The
// enemies have no player to go for, so a wave stands until the test defeats it.
std::string ArenaScene(const WaveSettings& settings)
{
    return R"({"objects": [
      {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
        {"type": "GameConstants"}, {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
        {"type": "ObjectPooler", "pools": ["audio/AudioSourcePool.json", "data/pools/EnemySnowman.json", "data/pools/EnemyWithShield.json",
          "data/pools/FatEnemy.json", "data/pools/BlackHoleShot.json", "data/pools/Confetti.json", "data/pools/Explosion.json"]}]},
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [40, 1, 60]}]},
      {"name": "Arena", "id": "arena", "layer": 2, "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [1.6, 3, 1.6], "center": [0, 1.5, 0]},
        {"type": "ControlPoint", "playerPosition": {"ref": "place"}}],
       "children": [
        {"name": "PlayerPosition", "id": "place"},
        {"name": "SpawnPlace", "id": "spawnPlace", "position": [0, 0, 8], "rotation": [0, 180, 0]},
        {"prefab": "prefabs/arena/ArenaBoss.json", "id": "boss", "position": [0, 0, 12], "rotation": [0, 180, 0]},
        {"name": "WaveSpawner", "components": [{"type": "WaveSpawner", "_controlPoint": {"ref": "arena"}, "_boss": {"ref": "boss"},
          "_spawnPlace": {"ref": "spawnPlace"}, "_spawnSpreadRadius": 3, "_startEnemiesCount": )" +
           std::to_string(settings.start) + R"(, "_incrementPerWave": )" + std::to_string(settings.increment) + R"(, "_maxWavesCount": )" +
           std::to_string(settings.waves) + R"(}]}]},
      {"name": "Body", "tag": "Player", "layer": 2, "position": [0, 1, -6], "components": [
        {"type": "SphereCollider", "radius": 0.4}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}
    ]})";
}

class WaveSpawnerTest : public GameFixture {
protected:
    void TearDown() override
    {
        // The request is set through a static function and would otherwise stay in place for the
        // tests that come after.
        WaveSpawner::SetInterstitialRequest(nullptr);
        GameFixture::TearDown();
    }

    void LoadArena(const WaveSettings& settings)
    {
        gInterstitials = 0;
        WaveSpawner::SetInterstitialRequest(&CountInterstitial);
        AddScene("Arena", ArenaScene(settings));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Arena"));
        hub = Observer::Instance();
        spawner = WaveSpawner::Instance();
        point = engine::FindObjectOfType<ControlPoint>();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(spawner, nullptr);
        // The listener is attached before the game starts, so no win can be missed.
        hub->OnWinLevel.Add([this] { ++wins; });
        Frames(1);
        hub->OnStartGame.Raise();
        Frames(2);
    }

    // The player's body walks into the arena point (or out of it and back).
    void EnterPoint()
    {
        MoveBody({0, 1, 0});
        Frames(3);
    }
    void LeavePoint()
    {
        MoveBody({0, 1, -6});
        Frames(3);
    }

    // Runs until the wave in play has started its attack: the point then holds its enemies.
    [[nodiscard]] std::vector<IRouteEnemy*> WaitForWave(int waveIndex)
    {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            const std::vector<IRouteEnemy*> live = LiveEnemies();
            if (spawner->WaveIndex() == waveIndex && !live.empty() && attackStarted_)
                return live;
            Frames(1);
        }
        // A function that returns a value cannot use the ASSERT macros, so this records the
        // failure and hands back an empty list; callers check the size before they take an
        // element.
        ADD_FAILURE() << "wave " << waveIndex << " never started its attack";
        return {};
    }

    [[nodiscard]] std::vector<IRouteEnemy*> LiveEnemies() const
    {
        std::vector<IRouteEnemy*> live;
        // An entry may refer to an enemy that no longer exists or to one already defeated; both
        // are left out, so the result counts only those still standing.
        for (const engine::Ref<IRouteEnemy>& entry : point->AllEnemies())
            if (IRouteEnemy* enemy = entry.Get(); enemy != nullptr && enemy->IsAlive())
                live.push_back(enemy);
        return live;
    }

    static void Defeat(const std::vector<IRouteEnemy*>& enemies)
    {
        // The point knows its enemies only as IRouteEnemy, so each is cast to Enemy to reach its
        // health; one without health is skipped.
        for (IRouteEnemy* enemy : enemies)
            if (auto* behaviour = dynamic_cast<Enemy*>(enemy); behaviour != nullptr && behaviour->EnemyHealth() != nullptr)
                behaviour->EnemyHealth()->TakeDamage(1.0e6f);
    }

    void WatchAttacks()
    {
        // Needs the point that LoadArena finds. The handler stays on the event for the rest of the
        // test, so it is part of any handler count taken later.
        point->OnPlayerEntered().Add([this] { attackStarted_ = true; });
    }
    void ForgetAttack() { attackStarted_ = false; }

    [[nodiscard]] Enemy* Boss() const { return engine::FindObjectOfType<WaveSpawner>()->_boss.Get(); }

    // These three stay null until LoadArena has loaded the scene.
    Observer* hub = nullptr;
    WaveSpawner* spawner = nullptr;
    ControlPoint* point = nullptr;
    int wins = 0;

private:
    void MoveBody(glm::vec3 position)
    {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == "Body")
                root->transform().SetPosition(position);
    }
    bool attackStarted_ = false;
};

// The sizes list the ordinary waves only; the boss is checked apart from them.
struct GrowthCase {
    const char* name;
    WaveSettings settings;
    std::vector<int> waveSizes;
};

class WaveGrowth : public WaveSpawnerTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(WaveGrowth, EveryWaveIsLargerByTheIncrementThenTheBossComesAndItsDefeatWinsOnce)
{
    const GrowthCase& growth = GetParam();
    LoadArena(growth.settings);
    WatchAttacks();
    // The total starts with the boss's own reward, because the spawner's sum is expected to
    // include the boss.
    int reward = Boss()->rewardForKill;
    EnterPoint(); // the arena point holds no enemy on arrival, so it passes and wave 1 begins

    for (std::size_t wave = 0; wave < growth.waveSizes.size(); ++wave) {
        const int waveIndex = static_cast<int>(wave) + 1;
        const std::vector<IRouteEnemy*> enemies = WaitForWave(waveIndex);
        EXPECT_EQ(static_cast<int>(enemies.size()), growth.waveSizes[wave]) << "wave " << waveIndex;
        // Lists the kinds a wave may draw, not the kinds it must: shielded enemies are allowed
        // from wave 3 and fat ones from wave 5, recognised by the name of their object.
        std::set<std::string> allowed{"EnemySnowman"};
        if (waveIndex >= 3)
            allowed.insert("EnemyWithShield");
        if (waveIndex >= 5)
            allowed.insert("FatEnemy");
        for (IRouteEnemy* enemy : enemies) {
            const auto* behaviour = dynamic_cast<Enemy*>(enemy);
            ASSERT_NE(behaviour, nullptr);
            EXPECT_TRUE(allowed.contains(behaviour->gameObject().name())) << behaviour->gameObject().name() << " in wave " << waveIndex;
            reward += behaviour->rewardForKill;
        }
        EXPECT_FALSE(spawner->IsBossSpawned());
        // The flag is cleared before the defeat, since the defeat is what brings the next wave;
        // clearing it afterwards could wipe out that wave's attack and leave WaitForWave to time
        // out.
        ForgetAttack();
        Defeat(enemies);
    }

    // With no waves configured the loop above is skipped and the boss is expected as wave 1.
    const std::vector<IRouteEnemy*> boss = WaitForWave(growth.settings.waves + 1);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(dynamic_cast<Enemy*>(boss.front()), Boss());
    EXPECT_TRUE(spawner->IsBossSpawned());
    int expectedCount = 1;
    for (int size : growth.waveSizes)
        expectedCount += size;
    // For the first case this is 5 + 8 + 11 + 14 + 17 enemies and the boss, 56 in all.
    EXPECT_EQ(spawner->AllSpawnedEnemiesCount(), expectedCount);
    EXPECT_EQ(spawner->AllSpawnedEnemiesReward(), reward);
    // Before waves 2 to M and before the boss, never before wave 1.
    EXPECT_EQ(gInterstitials, growth.settings.waves);

    Defeat(boss);
    // At 60 frames a second, 50 frames are about 0.83 s, still short of the delay, and the next 30
    // bring it to 1.33 s. The last 120 give a second win time to show up.
    Frames(50);
    EXPECT_EQ(wins, 0) << "the win comes 1 s after the boss falls";
    Frames(30);
    EXPECT_EQ(wins, 1);
    Frames(120);
    EXPECT_EQ(wins, 1);
}

// The name of each case becomes part of the test's name, where googletest accepts letters, digits
// and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Settings, WaveGrowth,
                         ::testing::Values(GrowthCase{"FiveWavesFromTwo", {2, 3, 5}, {5, 8, 11, 14, 17}},
                                           GrowthCase{"NoWavesBringsTheBossAtOnce", {0, 3, 0}, {}},
                                           GrowthCase{"TwoSmallWaves", {1, 2, 2}, {3, 5}}),
                         [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

// The boss may leave the fight without its health reaching 0: inflation carries it off, and only
// the enemy itself says it is out. That wins too, and either way only once, whichever parity the
// wave count has (the gun offer between waves keys on it).
struct BossExitCase {
    const char* name;
    int waves;
    bool inflated;
};

class BossExit : public WaveSpawnerTest, public ::testing::WithParamInterface<BossExitCase> {};

TEST_P(BossExit, TheArenaIsWonExactlyOnceHoweverTheBossLeavesTheFight)
{
    const BossExitCase& exit = GetParam();
    // An increment of 0 keeps every wave at one enemy, so only the number of waves varies.
    LoadArena({1, 0, exit.waves});
    WatchAttacks();
    int bossSpawnedRaises = 0;
    spawner->OnBossSpawned().Add([&bossSpawnedRaises] { ++bossSpawnedRaises; });
    EnterPoint();
    for (int wave = 1; wave <= exit.waves; ++wave) {
        const std::vector<IRouteEnemy*> enemies = WaitForWave(wave);
        ForgetAttack();
        Defeat(enemies);
    }
    const std::vector<IRouteEnemy*> boss = WaitForWave(exit.waves + 1);
    ASSERT_EQ(boss.size(), 1u);
    if (exit.inflated)
        Boss()->EnemyHealth()->DeathOnInflated(0.2f);
    else
        Defeat(boss);
    // Three seconds leave ample room after the 1 s delay for a second win, if one were raised.
    Frames(60 * 3);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(bossSpawnedRaises, 1);
    // The boss was wave waves + 1, so an index beyond that shows its defeat was counted like the
    // end of any other wave.
    EXPECT_GT(spawner->CurrentWaveIndex(), exit.waves + 1) << "the boss's defeat passed the point once more";
}

INSTANTIATE_TEST_SUITE_P(Ways, BossExit,
                         ::testing::Values(BossExitCase{"DefeatedAfterOddWaves", 1, false}, BossExitCase{"DefeatedAfterEvenWaves", 2, false},
                                           BossExitCase{"InflatedAfterOddWaves", 1, true}, BossExitCase{"InflatedAfterEvenWaves", 2, true}),
                         [](const ::testing::TestParamInfo<BossExitCase>& info) { return std::string(info.param.name); });

TEST_F(WaveSpawnerTest, ReenteringTheArenaPointStartsNoSecondWave)
{
    LoadArena({2, 3, 3});
    WatchAttacks();
    // The body goes in, out and in again before the first wave is awaited, so a second start would
    // show as a higher wave number or as more than 2 + 3 = 5 enemies.
    EnterPoint();
    LeavePoint();
    EnterPoint();
    const std::vector<IRouteEnemy*> enemies = WaitForWave(1);
    EXPECT_EQ(spawner->WaveIndex(), 1);
    EXPECT_EQ(enemies.size(), 5u);
    // Nobody is defeated during these 3 s, so wave 1 has to stay both current and complete.
    Frames(60 * 3);
    EXPECT_EQ(spawner->WaveIndex(), 1);
    EXPECT_EQ(LiveEnemies().size(), 5u);
}

TEST_F(WaveSpawnerTest, EnemiesOfEarlierWavesLeaveNoHandlersOnThePoint)
{
    LoadArena({3, 0, 3});
    WatchAttacks();
    EnterPoint();
    // Taken after WatchAttacks, so the test's own handler is in the baseline. With three enemies
    // per wave the count should be before + 3 each time; handlers left by wave 1 would make it
    // before + 6 in wave 2.
    const std::size_t before = point->OnPlayerEntered().Count();
    for (int wave = 1; wave <= 3; ++wave) {
        const std::vector<IRouteEnemy*> enemies = WaitForWave(wave);
        // Each living enemy of the wave listens to the point, and nobody else is left over.
        EXPECT_EQ(point->OnPlayerEntered().Count(), before + enemies.size()) << "wave " << wave;
        ForgetAttack();
        Defeat(enemies);
        Frames(10); // the dead enemies' roots are gone at the end of a frame
    }
}

TEST_F(WaveSpawnerTest, ShieldsIgnoreTheGunThePlayerDoesNotHold)
{
    // Stored before the arena loads, so the choice is in place when the spawner starts. With the
    // fire gun held, the shields are expected to ignore the lightning gun.
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(GunType::FireGun));
    LoadArena({6, 0, 3});
    WatchAttacks();
    EnterPoint();
    for (int wave = 1; wave <= 2; ++wave) {
        const std::vector<IRouteEnemy*> enemies = WaitForWave(wave);
        ForgetAttack();
        Defeat(enemies);
    }
    const std::vector<IRouteEnemy*> third = WaitForWave(3);
    int shielded = 0;
    for (IRouteEnemy* enemy : third)
        if (const Shield* shield = dynamic_cast<Enemy*>(enemy)->GetComponentInChildren<Shield>(true)) {
            ++shielded;
            EXPECT_EQ(shield->ignoredGun, GunType::LightningGun);
        }
    // Without this check the loop would pass even if it had met no shield at all.
    EXPECT_GT(shielded, 0) << "wave 3 draws shielded enemies too";
}

TEST_F(WaveSpawnerTest, LeavingTheArenaPutsBackTheGunSelectedWhenItBegan)
{
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(GunType::FireGun));
    LoadArena({1, 0, 1});
    // Changed after the arena began, so the value checked at the end can only be the earlier one
    // if leaving the scene restored it.
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(GunType::IceGun));
    AddScene("Empty", R"({"objects": []})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Empty"));
    EXPECT_EQ(engine::Prefs::GetInt(GameConstants::PrefsLastSelectedGun), static_cast<int>(GunType::FireGun));
}

} // namespace
} // namespace game::testing
