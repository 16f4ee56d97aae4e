#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/GameTypes.h"
#include "game/enemies/IWaveSource.h"
#include "game/frame/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class ControlPoint;
class Enemy;
class Observer;
class Player;

// The wave arena: the player stays at one control point while waves of pooled enemies come out
// of black holes, each wave larger than the last and with more kinds of enemy; after the last
// wave the boss appears, and its defeat wins the level. The spawner stands under the arena's
// control point, so every enemy it spawns is one of that point's enemies.
//
// It is the one place that drives the route from the enemy side: it takes the point's enemies
// afresh after each wave and keeps the player's route at the arena point.
class WaveSpawner : public Singleton<WaveSpawner>, public IWaveSource {
public:
    static constexpr std::string_view PoolEnemy = "EnemySnowman";
    static constexpr std::string_view PoolFatEnemy = "FatEnemy";
    static constexpr std::string_view PoolEnemyWithShield = "EnemyWithShield";
    static constexpr std::string_view PoolBlackHole = "BlackHoleShot";

    // Data
    engine::Ref<Player> _player;
    engine::Ref<ControlPoint> _controlPoint;
    engine::Ref<Enemy> _boss; // placed under the control point; hidden until its wave
    engine::Ref<engine::GameObject> _spawnPlace;
    float _spawnSpreadRadius = 1.0f; // half the side of the square spawn area
    int _startEnemiesCount = 0;      // the wave size before the first increment
    int _incrementPerWave = 3;
    int _maxWavesCount = 0; // ordinary waves before the boss

    // The number of the wave being played, counted from 1; 0 before the first.
    [[nodiscard]] int WaveIndex() const { return _waveIndex; }
    // The boss's reward plus that of every enemy spawned so far.
    [[nodiscard]] int AllSpawnedEnemiesReward() const;
    // The boss plus every enemy spawned so far.
    [[nodiscard]] int AllSpawnedEnemiesCount() const { return _allSpawnedEnemiesCount; }
    // Set once the boss wave has begun.
    [[nodiscard]] bool IsBossSpawned() const { return bossSpawned_; }

    [[nodiscard]] int CurrentWaveIndex() const override { return _waveIndex; }
    [[nodiscard]] engine::Event<>& OnBossSpawned() override { return onBossSpawned_; }

    // What the arena asks of the ad manager before waves 2 onwards and before the boss. The ad
    // side installs it; without one no interstitial is asked for.
    using InterstitialRequest = void (*)();
    static void SetInterstitialRequest(InterstitialRequest request);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PointPassed(ControlPoint& point);
    engine::Sequence WaveSequence();
    void AddNewKinds();
    void SpawnEnemy();
    [[nodiscard]] GunType ShieldIgnoredGun() const;
    // Grows a black hole at `position` to `scale`, then shrinks it and gives it back to its pool;
    // `onGrown` runs when it has finished growing.
    void BlackHole(glm::vec3 position, float scale, std::function<void()> onGrown);
    void ActivateBoss();
    engine::Sequence StartAttackAfter(float seconds);
    void StartEnemiesAttack();
    void CountSpawned(const Enemy& enemy);
    void WinOnBossDefeat();
    void ForgetBoss();
    void InstallBonusTally();

    int _enemiesCountInWave = 0;
    int _waveIndex = 0;
    std::vector<std::string> _spawnableEnemies;
    std::int64_t _allSpawnedEnemiesReward = 0;
    int _allSpawnedEnemiesCount = 0;
    GunType _lastSelectedGun = GunType::FireGun;
    engine::Event<> onBossSpawned_;
    engine::Ref<Observer> hub_;
    bool bossSpawned_ = false;
    bool winRequested_ = false;
};

} // namespace game
