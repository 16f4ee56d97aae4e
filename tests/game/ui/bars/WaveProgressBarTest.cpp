/*
 * Checks the bar that counts down the living enemies of an arena wave, from the start of the level
 * to the boss. Control runs through events: the hub starts and loses the level and reports defeats
 * and passed points, the control point tells that the player entered, and the wave source
 * announces the boss. ScriptedWaves stands in for the spawner, and the fixture's SpawnWave and
 * Defeat put the enemies into the right state before they raise the event that makes the bar look
 * at them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/IWaveSource.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/ui/bars/BarTestKinds.h"
#include "game/ui/bars/LevelProgressBar.h"
#include "game/ui/bars/WaveProgressBar.h"

namespace game::testing {

// The arena's spawner as the level screen sees it, moved by hand.
class ScriptedWaves : public engine::Behaviour, public IWaveSource {
public:
    // The index is whatever the test last wrote to waveIndex; nothing here advances it.
    [[nodiscard]] int CurrentWaveIndex() const override { return waveIndex; }
    [[nodiscard]] engine::Event<>& OnBossSpawned() override { return bossSpawned; }

    int waveIndex = 0;
    engine::Event<> bossSpawned;
};

// Registers the class under its name, which is how the arena scene can list it as a component
// type. The body is empty because no field is read from the scene.
ENGINE_COMPONENT(ScriptedWaves) {}

namespace {

// The enemies W1 to W3 lie inactive under the point, so the arena begins without a wave. The
// spawner is a child of the same point, and the boss bar starts hidden, so a test can see it being
// shown.
constexpr const char* kArenaScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"}, {"type": "GameConstants"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "ArenaPoint", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ControlPoint"}], "children": [
    {"name": "Spawner", "components": [{"type": "ScriptedWaves"}]},
    {"name": "W1", "active": false, "components": [{"type": "EnemyHealth", "id": "a", "maxHealth": 5}, {"type": "Enemy", "enemyHealth": {"ref": "a"}}]},
    {"name": "W2", "active": false, "components": [{"type": "EnemyHealth", "id": "b", "maxHealth": 5}, {"type": "Enemy", "enemyHealth": {"ref": "b"}}]},
    {"name": "W3", "active": false, "components": [{"type": "EnemyHealth", "id": "c", "maxHealth": 5}, {"type": "Enemy", "enemyHealth": {"ref": "c"}}]}]},
  {"name": "WaveBar", "components": [{"type": "Image", "id": "fill"},
    {"type": "WaveProgressBar", "progressBarImage": {"ref": "fill"}, "waveNumberText": {"ref": "wave"}, "bossHPBar": {"ref": "bossBar"}}], "children": [
    {"name": "Wave", "components": [{"type": "Text", "id": "wave"}]}]},
  {"name": "BossBar", "id": "bossBar", "active": false},
  {"name": "EnemyBar", "components": [{"type": "LevelProgressBar"}]}
]})";

class WaveProgressBarTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Arena", kArenaScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Arena"));
        Frames(1);
        hub = Observer::Instance();
        // The search has to include inactive objects, as the bar hides itself before the level
        // starts and would not be found otherwise.
        bar = engine::FindObjectOfType<WaveProgressBar>(true);
        waves = engine::FindObjectOfType<ScriptedWaves>();
        point = engine::FindObjectOfType<ControlPoint>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(waves, nullptr);
    }

    // The spawner's wave: its enemies appear under the point and the player enters it again.
    void SpawnWave()
    {
        // The name test picks W1 to W3 and passes over the Spawner, which is a child of the point
        // too.
        for (int i = 0; i < point->transform().childCount(); ++i)
            if (engine::GameObject& child = point->transform().GetChild(i)->gameObject(); child.name().starts_with("W"))
                child.SetActive(true);
        Frames(1); // the new enemies come alive at their start
        // The enemies have to be active and started before the point collects them, and collected
        // before the entry is raised, because the bar takes its maximum from them at that moment.
        point->CacheNestedEnemies();
        point->OnPlayerEntered().Raise();
    }

    void Defeat(const char* name)
    {
        // 100 damage is far beyond the 5 health of an enemy, so one hit is enough. The hub's event
        // comes after it, so that the enemy is already dead when the bar counts who is left.
        for (Enemy* enemy : engine::FindObjectsOfType<Enemy>())
            if (enemy->gameObject().name() == name)
                enemy->EnemyHealth()->TakeDamage(100);
        hub->OnEnemyDefeated.Raise();
    }

    Observer* hub = nullptr;
    WaveProgressBar* bar = nullptr;
    ScriptedWaves* waves = nullptr;
    ControlPoint* point = nullptr;
};

TEST_F(WaveProgressBarTest, TheBarShowsOnlyWhileTheArenaIsPlayedAndTakesTheArenaPoint)
{
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->waveNumberText->text(), "1");
    EXPECT_EQ(bar->controlPoint.Get(), point);
    hub->OnStartGame.Raise();
    EXPECT_TRUE(bar->gameObject().activeSelf());
    hub->CallOnLoseLevel();
    // Losing the level hides the bar again, so its visibility follows both events of the hub and
    // not just the start.
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(engine::FindObjectOfType<LevelProgressBar>(true)->gameObject().activeSelf()) << "the enemy bar gives way in an arena";
}

TEST_F(WaveProgressBarTest, TheArenaReachedBeforeItsFirstWaveShowsAnEmptyBarThatNeverEnds)
{
    int ends = 0;
    WaveProgressBar::OnProgressFinished.Add([&](OnFinishProgress<WaveProgressBar>) { ++ends; }, bar);
    hub->OnStartGame.Raise();
    // No enemy is active yet, so the range is 0 … 0. An enemy count of zero is also what a
    // finished wave looks like, which is why the defeat raised next must not be taken for an end.
    point->OnPlayerEntered().Raise();
    hub->OnEnemyDefeated.Raise();
    EXPECT_FLOAT_EQ(Fill(*bar), 0.0f);
    EXPECT_FALSE(bar->Decrease());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Warning, "empty range")) << "an arena before its first wave is no fault";
}

TEST_F(WaveProgressBarTest, AWaveCountsDownItsLivingEnemiesAndThePassedPointShowsTheSpawnersWave)
{
    int ends = 0;
    WaveProgressBar::OnProgressFinished.Add([&](OnFinishProgress<WaveProgressBar>) { ++ends; }, bar);
    hub->OnStartGame.Raise();
    SpawnWave();
    // The maximum is the three enemies of the wave, and the bar starts full, which makes it count
    // down.
    EXPECT_FLOAT_EQ(bar->MaxValue(), 3.0f);
    EXPECT_FLOAT_EQ(Fill(*bar), 1.0f);
    EXPECT_TRUE(bar->Decrease());

    Defeat("W2");
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 2.0f);
    Defeat("W1");
    Defeat("W3");
    // The counter stands at one after the third defeat: 3, 2, 1, 0, with the end at 0.
    EXPECT_EQ(ends, 1);

    // The number is read from the spawner when the point is passed. Index 2 is shown as "2", with
    // nothing added; the bar's text before the first wave is "1".
    waves->waveIndex = 2;
    hub->OnPointPassed.Raise(*point);
    EXPECT_EQ(bar->waveNumberText->text(), "2");
}

TEST_F(WaveProgressBarTest, TheBossGivesTheScreenToTheBossBarAndDefeatsNoLongerMoveTheWaveBar)
{
    hub->OnStartGame.Raise();
    SpawnWave();
    waves->bossSpawned.Raise();
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_TRUE(bar->bossHPBar->activeSelf());
    // Shown again by hand, so that the unchanged value below cannot be put down to the bar being
    // inactive.
    bar->gameObject().SetActive(true);
    Defeat("W1");
    // W1 is dead by now, so a bar still following defeats would stand at 2.
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 3.0f);
}

TEST_F(WaveProgressBarTest, ABarDestroyedBeforeTheSpawnerLeavesNoHandlerOnIt)
{
    // Removes the bar at once while the spawner and the point live on. The two events raised next
    // would call into the destroyed bar if it had left a handler on either.
    engine::DestroyImmediate(&bar->gameObject());
    waves->bossSpawned.Raise();
    point->OnPlayerEntered().Raise();
    EXPECT_EQ(engine::FindObjectOfType<WaveProgressBar>(true), nullptr);
}

} // namespace
} // namespace game::testing
