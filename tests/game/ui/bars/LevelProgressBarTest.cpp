/*
 * Checks the bar that counts defeated enemies, together with the level number and the wave bar on
 * the same screen. Load brings up a level with three enemies and runs one frame, after which the
 * bar has taken its range from them. The tests then raise the hub's events directly instead of
 * damaging enemies. The count of defeats is static and so outlives a bar, which is why a new bar
 * has to reset it.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/ui/bars/BarTestKinds.h"
#include "game/ui/bars/LevelNumberView.h"
#include "game/ui/bars/LevelProgressBar.h"
#include "game/ui/bars/WaveProgressBar.h"

namespace game::testing {
namespace {

// The three enemies under one control point give the range of 3. There is a wave bar but no
// spawner, so the wave bar has nothing to show.
constexpr const char* kLevelScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"}, {"type": "GameConstants"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Point", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ControlPoint"}], "children": [
    {"name": "A", "components": [{"type": "EnemyHealth", "id": "a", "maxHealth": 5}, {"type": "Enemy", "enemyHealth": {"ref": "a"}}]},
    {"name": "B", "components": [{"type": "EnemyHealth", "id": "b", "maxHealth": 5}, {"type": "Enemy", "enemyHealth": {"ref": "b"}}]},
    {"name": "C", "components": [{"type": "EnemyHealth", "id": "c", "maxHealth": 5}, {"type": "Enemy", "enemyHealth": {"ref": "c"}}]}]},
  {"name": "EnemyBar", "components": [{"type": "Image", "id": "fill"},
    {"type": "LevelProgressBar", "progressBarImage": {"ref": "fill"}, "levelNumber": {"ref": "number"}}], "children": [
    {"name": "Number", "components": [{"type": "Text", "id": "number"}]}]},
  {"name": "LevelNumber", "components": [{"type": "Text", "id": "plain"}, {"type": "LevelNumberView", "levelText": {"ref": "plain"}}]},
  {"name": "WaveBar", "components": [{"type": "WaveProgressBar"}]}
]})";

class LevelProgressBarTest : public GameFixture {
protected:
    void Load()
    {
        AddScene("Level", kLevelScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        // The bar takes its range by the end of this frame, so a test that wants its own range
        // must set it earlier and cannot use Load.
        Frames(1);
        hub = Observer::Instance();
        bar = engine::FindObjectOfType<LevelProgressBar>();
        ASSERT_NE(bar, nullptr);
    }
    Observer* hub = nullptr;
    LevelProgressBar* bar = nullptr;
};

TEST_F(LevelProgressBarTest, TheBarCountsTheLevelsEnemiesAndEndsOnceAtTheLastDefeat)
{
    Load();
    int ends = 0;
    LevelProgressBar::OnProgressFinished.Add([&](OnFinishProgress<LevelProgressBar>) { ++ends; }, bar);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 3.0f) << "the range is the level's enemies";
    EXPECT_FLOAT_EQ(Fill(*bar), 0.0f);

    // Two of three defeats fill the bar to two thirds, and the end is reported at the third.
    hub->OnEnemyDefeated.Raise();
    hub->OnEnemyDefeated.Raise();
    EXPECT_EQ(LevelProgressBar::defeatedEnemiesCount, 2);
    EXPECT_NEAR(Fill(*bar), 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(ends, 0);
    hub->OnEnemyDefeated.Raise();
    EXPECT_EQ(ends, 1);

    hub->OnStartGame.Raise();
    EXPECT_FALSE(engine::FindObjectOfType<WaveProgressBar>(true)->gameObject().activeSelf()) << "a level without a spawner shows no wave bar";
    hub->CallOnWinLevel();
    EXPECT_FALSE(bar->gameObject().activeSelf());
    // The win has hidden the bar, so a fourth defeat must leave the count at 3.
    hub->OnEnemyDefeated.Raise();
    EXPECT_EQ(LevelProgressBar::defeatedEnemiesCount, 3) << "a hidden bar counts nothing";
}

TEST_F(LevelProgressBarTest, ANewBarStartsItsCountAgainAndShowsTheLevelNumber)
{
    engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, 12);
    // Stands for the count left by an earlier level; the new bar must start at 0 and not at 7.
    LevelProgressBar::defeatedEnemiesCount = 7;
    Load();
    EXPECT_EQ(LevelProgressBar::defeatedEnemiesCount, 0);
    EXPECT_EQ(bar->levelNumber->text(), "12");
    EXPECT_EQ(engine::FindObjectOfType<LevelNumberView>()->levelText->text(), "12");
}

TEST_F(LevelProgressBarTest, ARangeGivenByTheSceneIsKeptAndALossHidesTheBar)
{
    AddScene("Level", kLevelScene);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    bar = engine::FindObjectOfType<LevelProgressBar>();
    // Set after the load but before the first frame, so the bar finds a range already given and
    // keeps 10 instead of counting the 3 enemies.
    bar->InitializeProgress(10);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 10.0f);
    Observer::Instance()->OnStartGame.Raise();
    Observer::Instance()->CallOnLoseLevel();
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

} // namespace
} // namespace game::testing
