/*
 * Each passed control point starts a WaveSequence, which counts the wave, spawns its enemies one
 * by one through black holes and then tells the arena's point to attack; after the last ordinary
 * wave the same event brings the boss instead. Enemies come from the ObjectPooler hidden and are
 * shown once their hole has grown. Reward and count totals grow with the spawns and reach
 * PlayerProgress through a tally source. The observer in hub_ delivers the point event and takes
 * the win call when the boss is beaten.
 */
#include "game/enemies/WaveSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/Shield.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/GunsHolder.h"
#include "game/player/Player.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_COMPONENT(WaveSpawner)
{
    type.Field("_player", &WaveSpawner::_player)
        .Field("_controlPoint", &WaveSpawner::_controlPoint)
        .Field("_boss", &WaveSpawner::_boss)
        .Field("_spawnPlace", &WaveSpawner::_spawnPlace)
        .Field("_spawnSpreadRadius", &WaveSpawner::_spawnSpreadRadius)
        .Field("_startEnemiesCount", &WaveSpawner::_startEnemiesCount)
        .Field("_incrementPerWave", &WaveSpawner::_incrementPerWave)
        .Field("_maxWavesCount", &WaveSpawner::_maxWavesCount);
}

namespace {

constexpr float kSpawnInterval = 0.1f;      // seconds between two enemies of a wave
constexpr float kWaveAttackDelay = 1.0f;    // after the last enemy of a wave
constexpr float kBossAttackDelay = 1.0f;    // after the boss wave begins
constexpr float kWinDelay = 1.0f;           // real seconds after the boss falls
constexpr int kShieldsFromWave = 3;
constexpr int kFatEnemiesFromWave = 5;
constexpr float kEnemyBlackHoleSize = 2.0f;
constexpr float kFatEnemyBlackHoleSize = 5.0f;
constexpr float kBossBlackHoleSize = 7.0f;
constexpr float kBlackHoleGrowSeconds = 0.5f;
constexpr float kBlackHoleShrinkSeconds = 0.5f;
// Above the ground, so the hole is not half buried.
constexpr glm::vec3 kBlackHoleLift{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// Shared by the whole program rather than held by a spawner, so a request can be installed before
// an arena exists and carries over to the next one.
WaveSpawner::InterstitialRequest gInterstitialRequest = nullptr;

// BlackHole uses this to make a portal harmless to physics while it is shown, then to restore the
// colliders before the pool gets the object back.
void SetCollidersEnabled(engine::GameObject& object, bool enabled)
{
    for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(enabled);
}

} // namespace

void WaveSpawner::SetInterstitialRequest(InterstitialRequest request) { gInterstitialRequest = request; }

// The sum is kept in 64 bits and narrowed only here, so adding up many rewards does not overflow
// an int on the way.
int WaveSpawner::AllSpawnedEnemiesReward() const { return SaturateToInt32(_allSpawnedEnemiesReward); }

// Set-up -----------------------------------------------------------------------------------------

void WaveSpawner::Awake()
{
    if (Enemy* boss = _boss.Get())
        boss->gameObject().SetActive(false);
    else
        engine::Log::Error("WaveSpawner '{}' has no _boss; the arena ends with no boss and cannot be won", gameObject().name());
    if (_spawnPlace.Get() == nullptr)
        engine::Log::Error("WaveSpawner '{}' has no _spawnPlace; enemies appear around the spawner", gameObject().name());
    if (_startEnemiesCount < 0 || _incrementPerWave < 0 || _maxWavesCount < 0) {
        engine::Log::Error("WaveSpawner '{}': negative _startEnemiesCount {}, _incrementPerWave {} or _maxWavesCount {}; taking 0 for each",
                           gameObject().name(), _startEnemiesCount, _incrementPerWave, _maxWavesCount);
        // Clamped after the message, so the log shows the values as they were set.
        _startEnemiesCount = std::max(_startEnemiesCount, 0);
        _incrementPerWave = std::max(_incrementPerWave, 0);
        _maxWavesCount = std::max(_maxWavesCount, 0);
    }
    _enemiesCountInWave = _startEnemiesCount;
    _spawnableEnemies = {std::string(PoolEnemy)};
    if (const Enemy* boss = _boss.Get())
        CountSpawned(*boss);
    // The boss enters the totals before any wave: once 10 enemies have spawned, the count reads
    // 11.
    _allSpawnedEnemiesCount = 1;
    // Remembered so that OnDestroy can write back the gun selected before the arena.
    _lastSelectedGun = GunsHolder::LastSelectedGun();
}

void WaveSpawner::OnEnable()
{
    // The hub is kept so that OnDisable unsubscribes from the same one, even if Instance() has
    // changed by then.
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnPointPassed.Add(this, &WaveSpawner::PointPassed);
}

void WaveSpawner::Start() { InstallBonusTally(); }

void WaveSpawner::OnDisable()
{
    if (Observer* hub = hub_.Get())
        hub->OnPointPassed.Remove(this, &WaveSpawner::PointPassed);
}

void WaveSpawner::OnDestroy()
{
    ForgetBoss();
    // A gun picked between the waves does not stay selected after the arena.
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(_lastSelectedGun));
}

void WaveSpawner::InstallBonusTally()
{
    // Installed at start, after every object of the scene (the bonus loader among them) has
    // been enabled, so the loader's own tally of placed enemies does not replace it.
    PlayerProgress::SetBonusLevelSource([spawner = engine::Ref<WaveSpawner>(this)]() -> std::optional<PlayerProgress::BonusLevelTally> {
        // The source stays with PlayerProgress and can outlast this spawner, so it holds a Ref
        // instead of `this` and reports no tally once the spawner is gone.
        const WaveSpawner* self = spawner.Get();
        if (self == nullptr || !BonusLevelLoader::IsOnBonusLevel())
            return std::nullopt;
        return PlayerProgress::BonusLevelTally{self->AllSpawnedEnemiesCount(), self->AllSpawnedEnemiesReward()};
    });
}

// Waves ------------------------------------------------------------------------------------------

void WaveSpawner::PointPassed(ControlPoint& /*point*/) { StartSequence(WaveSequence()); }

engine::Sequence WaveSpawner::WaveSequence()
{
    ++_waveIndex;
    if (_waveIndex >= 2 && gInterstitialRequest != nullptr)
        gInterstitialRequest();
    // With _maxWavesCount 5, indices 1 to 5 are ordinary waves, 6 brings the boss, and 7 and above
    // spawn nothing.
    if (_waveIndex > _maxWavesCount) {
        if (_waveIndex == _maxWavesCount + 1)
            ActivateBoss();
        co_return;
    }
    // Done before the loop, so wave 3 can already contain shielded enemies.
    AddNewKinds();
    // The size grows before the wave is spawned: from a start of 0 with an increment of 3, the
    // waves ask for 3, 6 and 9 enemies.
    _enemiesCountInWave += _incrementPerWave;
    for (int i = 0; i < _enemiesCountInWave; ++i) {
        SpawnEnemy();
        co_await engine::Wait::Seconds(kSpawnInterval);
    }
    // The last enemy has its own 0.1 s pause as well, so the attack comes about 1.1 s after it.
    // Its hole grows in 0.5 s, so by then the enemy has been shown.
    co_await engine::Wait::Seconds(kWaveAttackDelay);
    StartEnemiesAttack();
}

void WaveSpawner::AddNewKinds()
{
    // The index rises by one per wave, so testing for equality adds each kind exactly once; a test
    // for "at least" would add it again every wave and skew the draw.
    if (_waveIndex == kShieldsFromWave)
        _spawnableEnemies.emplace_back(PoolEnemyWithShield);
    if (_waveIndex == kFatEnemiesFromWave)
        _spawnableEnemies.emplace_back(PoolFatEnemy);
}

void WaveSpawner::SpawnEnemy()
{
    // The upper bound has to be exclusive for the index to stay in range, and Awake's first entry
    // keeps the list from being empty. The draw is even: from wave 5 on, each of the three kinds
    // has a one in three chance.
    const std::string& tag = _spawnableEnemies[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_spawnableEnemies.size())))];
    const engine::GameObject* place = _spawnPlace.Get();
    // Two independent offsets fill a square, not a circle: with a radius of 1 an enemy can land in
    // a corner, about 1.41 units from the centre.
    const float u1 = engine::Random::Range(-_spawnSpreadRadius, _spawnSpreadRadius);
    const float u2 = engine::Random::Range(-_spawnSpreadRadius, _spawnSpreadRadius);
    const glm::vec3 centre = place != nullptr ? place->transform().position() : transform().position();
    const glm::vec3 position = centre + kWorldRight * u1 + kWorldForward * u2;

    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* object = pooler != nullptr ? pooler->SpawnObject(tag) : nullptr;
    if (object == nullptr) {
        engine::Log::Error("WaveSpawner '{}': the pool \"{}\" gave no enemy; the wave has one fewer", gameObject().name(), tag);
        return;
    }
    // Hidden while it is parented and placed, so it does not show at its old position; the black
    // hole's callback switches it on.
    object->SetActive(false);
    // The spawner stands under the control point, so this makes the enemy one of those that
    // CacheNestedEnemies takes in later.
    object->transform().SetParent(&transform());
    const glm::vec3 facing = place != nullptr ? place->transform().forward() : transform().forward();
    object->transform().SetPositionAndRotation(position, engine::LookRotation(facing));

    if (object->name() == PoolEnemyWithShield) {
        if (Shield* shield = object->GetComponentInChildren<Shield>(true))
            shield->SetIgnoredGun(ShieldIgnoredGun());
        else
            engine::Log::Error("WaveSpawner '{}': \"{}\" has no Shield among its children", gameObject().name(), tag);
    }

    const float size = tag == PoolFatEnemy ? kFatEnemyBlackHoleSize : kEnemyBlackHoleSize;
    // The enemy may be destroyed during the 0.5 s of growth, so the callback holds a Ref and
    // checks it.
    BlackHole(position + kBlackHoleLift, size, [enemy = engine::Ref<engine::GameObject>(object)] {
        if (engine::GameObject* shown = enemy.Get())
            shown->SetActive(true);
    });

    if (const Enemy* enemy = object->GetComponent<Enemy>())
        CountSpawned(*enemy);
    else
        engine::Log::Error("WaveSpawner '{}': \"{}\" has no Enemy; it counts without a reward", gameObject().name(), tag);
    // A failed spawn has already returned, so neither total includes it.
    ++_allSpawnedEnemiesCount;
}

void WaveSpawner::CountSpawned(const Enemy& enemy) { _allSpawnedEnemiesReward += enemy.rewardForKill; }

GunType WaveSpawner::ShieldIgnoredGun() const
{
    // The player's selected gun is never the ignored one: with one of the two selected the other
    // is certain, with any other gun the pick is even.
    const GunType selected = GunsHolder::LastSelectedGun();
    if (selected == GunType::FireGun)
        return GunType::LightningGun;
    if (selected == GunType::LightningGun)
        return GunType::FireGun;
    // The draw gives 0 or 1, half the time each.
    return engine::Random::Range(0, 2) == 0 ? GunType::FireGun : GunType::LightningGun;
}

void WaveSpawner::BlackHole(glm::vec3 position, float scale, std::function<void()> onGrown)
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* hole = pooler != nullptr ? pooler->SpawnObject(PoolBlackHole) : nullptr;
    if (hole == nullptr) {
        // The enemy still comes, only without its portal.
        engine::Log::Warning("WaveSpawner '{}': the pool \"{}\" gave no black hole", gameObject().name(), PoolBlackHole);
        // Here the callback runs before BlackHole returns, so callers must have everything it
        // needs ready beforehand.
        onGrown();
        return;
    }
    SetCollidersEnabled(*hole, false);
    hole->transform().SetPosition(position);
    hole->transform().SetLocalScale(glm::vec3(0.0f));
    // Two handlers hang on one tween: the first shows what the hole brings, the second starts the
    // shrinking. This relies on OnComplete adding handlers; if a later one replaced an earlier
    // one, the enemy would stay hidden.
    engine::Tweens::Scale(hole->transform(), glm::vec3(scale), kBlackHoleGrowSeconds)
        .OnComplete(std::move(onGrown))
        .OnComplete([holeRef = engine::Ref<engine::GameObject>(hole)] {
            engine::GameObject* grown = holeRef.Get();
            if (grown == nullptr)
                return;
            engine::Tweens::Scale(grown->transform(), glm::vec3(0.0f), kBlackHoleShrinkSeconds).OnComplete([holeRef] {
                // Looked up again because the hole or the pooler may have gone during the 0.5 s of
                // shrinking.
                engine::GameObject* shrunk = holeRef.Get();
                ObjectPooler* owner = ObjectPooler::Instance();
                if (shrunk == nullptr || owner == nullptr)
                    return;
                // Colliders come back on before the return, so the next user of this pooled object
                // does not receive it with them off.
                SetCollidersEnabled(*shrunk, true);
                // The object's name serves as its pool key, so a hole must keep its name while it
                // is out.
                owner->ReturnObject(*shrunk, shrunk->name());
            });
        });
}

// The boss ---------------------------------------------------------------------------------------

void WaveSpawner::ActivateBoss()
{
    if (bossSpawned_)
        return;
    // Besides blocking a second boss wave, the flag tells ForgetBoss that the defeat handlers may
    // be attached.
    bossSpawned_ = true;
    Enemy* boss = _boss.Get();
    if (boss != nullptr) {
        BlackHole(boss->transform().position() + kBlackHoleLift, kBossBlackHoleSize, [bossObject = engine::Ref<engine::GameObject>(&boss->gameObject())] {
            if (engine::GameObject* shown = bossObject.Get())
                shown->SetActive(true);
        });
        // Either way out of the fight wins: the health's defeat, or the boss taken away by an
        // element (inflation, the valentine charm) that only the enemy itself reports.
        if (EnemyHealth* health = boss->EnemyHealth())
            health->OnDefeated.Add(this, &WaveSpawner::WinOnBossDefeat);
        boss->OnDefeated().Add(this, &WaveSpawner::WinOnBossDefeat);
    }
    // Raised with or without a boss, so listeners learn that the boss wave has begun in both
    // cases.
    onBossSpawned_.Raise();
    // The boss appears after 0.5 s of growth, so it is already active when the attack starts at 1
    // s.
    StartSequence(StartAttackAfter(kBossAttackDelay));
}

void WaveSpawner::WinOnBossDefeat()
{
    // Both boss events lead here and one defeat may raise both; the flag lets only the first
    // request the win.
    if (winRequested_)
        return;
    winRequested_ = true;
    if (Observer* hub = hub_.Get())
        hub->CallOnWinLevel(kWinDelay);
}

void WaveSpawner::ForgetBoss()
{
    Enemy* boss = _boss.Get();
    // Handlers are attached only in ActivateBoss, so before the boss wave there is nothing to
    // remove.
    if (boss == nullptr || !bossSpawned_)
        return;
    if (EnemyHealth* health = boss->EnemyHealth())
        health->OnDefeated.Remove(this, &WaveSpawner::WinOnBossDefeat);
    boss->OnDefeated().Remove(this, &WaveSpawner::WinOnBossDefeat);
}

// The attack -------------------------------------------------------------------------------------

engine::Sequence WaveSpawner::StartAttackAfter(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    StartEnemiesAttack();
}

void WaveSpawner::StartEnemiesAttack()
{
    ControlPoint* point = _controlPoint.Get();
    if (point == nullptr) {
        engine::Log::Error("WaveSpawner '{}' has no _controlPoint; the wave cannot start its attack", gameObject().name());
        return;
    }
    // The point's list is refreshed before the event is raised; in the other order the enemies
    // just spawned would be missing from it when the attack begins.
    point->CacheNestedEnemies();
    point->OnPlayerEntered().Raise();
    // Keeps the player's route at the arena point, so that the point can be passed again, which is
    // what starts the next wave.
    if (Player* player = _player.Get())
        player->ResetControlPointIndex();
}

} // namespace game
