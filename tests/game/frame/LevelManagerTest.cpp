#include <gtest/gtest.h>

#include <set>

#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"

namespace game::testing {
namespace {

// Four levels; the second and the fourth are not played again after the first round.
std::string SceneWithLevels(const char* loadType, const char* levels =
                                R"([{"sceneName": "L0", "repeatable": true}, {"sceneName": "L1"},
                                    {"sceneName": "L2", "repeatable": true}, {"sceneName": "L3"}])")
{
    return std::string(R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"},
            {"type": "LevelManager", "scenesLoadType": ")") + loadType + R"(", "playableLevels": )" + levels + "}]}]}";
}

class Levels : public GameFixture {
protected:
    LevelManager& Load(const char* loadType)
    {
        AddScene("Level", SceneWithLevels(loadType));
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        return *LevelManager::Instance();
    }
    // The indices saved by `count` advances, each in a scene of its own.
    std::vector<int> Walk(int count)
    {
        std::vector<int> played;
        for (int i = 0; i < count; ++i) {
            Observer::Instance()->OnLoadNextScene.Raise();
            played.push_back(engine::Prefs::GetInt("currentLevel", -99));
            ReloadKeepingTheWalk();
        }
        return played;
    }
    // Loads the same level scene again: a fresh manager that reads the saved index and keeps
    // the load type and list the test chose.
    void ReloadKeepingTheWalk()
    {
        LevelManager* old = LevelManager::Instance();
        const ScenesLoadType type = old->scenesLoadType;
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        engine::SceneManager::LoadSceneNow(scene);
        LevelManager::Instance()->scenesLoadType = type;
    }
};

TEST_F(Levels, TheLinearWalkPlaysEveryLevelOnceThenOnlyTheRepeatableOnes)
{
    Load("Linear");
    EXPECT_EQ(Walk(7), (std::vector<int>{1, 2, 3, 0, 2, 0, 2}));
    EXPECT_EQ(engine::Prefs::GetInt("circleLevelPassed", 0), 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "<color=red> Saved current scene prefs as currentSceneIndex==2 </color>"));
}

TEST_F(Levels, RandomWalksPickAnyLevelButTheRunningScene)
{
    Load("RandomAfterLinear");
    const int running = engine::SceneManager::GetActiveScene().buildIndex();
    const std::vector<int> firstRound = Walk(3);
    EXPECT_EQ(firstRound, (std::vector<int>{1, 2, 3}));
    std::set<int> seen;
    for (int index : Walk(200)) {
        EXPECT_NE(index, running);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 3u) << "all but the running scene's index, repeatable or not";

    engine::Prefs::DeleteAll();
    ReloadKeepingTheWalk();
    LevelManager::Instance()->scenesLoadType = ScenesLoadType::Random;
    const std::vector<int> random = Walk(50);
    EXPECT_NE(std::vector<int>(random.begin(), random.begin() + 3), (std::vector<int>{1, 2, 3})) << "random from the first advance";
    EXPECT_EQ(engine::Prefs::GetInt("circleLevelPassed", 0), 1) << "the underlying linear step still wraps and sets the flag";
}

TEST_F(Levels, ARandomWalkOverTwoLevelsAlwaysGivesTheFirst)
{
    AddScene("Short", SceneWithLevels("Random", R"([{"sceneName": "A", "repeatable": true}, {"sceneName": "B", "repeatable": true}])"));
    engine::SceneManager::LoadSceneNow("Short");
    EXPECT_EQ(Walk(4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Levels, LevelNumbersMapToListIndicesAlongTheLinearWalk)
{
    LevelManager& manager = Load("Linear");
    const std::vector<int> expected = {-1, 0, 1, 2, 3, 0, 2, 0, 2};
    for (int uiLevel = 0; uiLevel < static_cast<int>(expected.size()); ++uiLevel)
        EXPECT_EQ(manager.GetSceneIndexFromUILevel(uiLevel), expected[static_cast<std::size_t>(uiLevel)]) << "level " << uiLevel;

    manager.currentSceneIndex = 3;
    EXPECT_EQ(manager.GetClampedNextSceneIndex(), 0);
    manager.currentSceneIndex = 0;
    engine::Prefs::SetInt("circleLevelPassed", 1);
    EXPECT_EQ(manager.GetClampedNextSceneIndex(), 1) << "the next index even after the circle, repeatable or not";
}

TEST_F(Levels, ARestartReloadsTheRunningSceneAndKeepsTheIndex)
{
    Load("Linear");
    engine::Prefs::SetInt("currentLevel", 2);
    Observer::Instance()->OnRestartScene.Raise();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 2);
}

TEST_F(Levels, ASavedIndexOutsideTheListPlaysTheFirstRepeatableLevelAndKeepsTheStoredValue)
{
    for (int saved : {7, -3}) {
        engine::Prefs::SetInt("currentLevel", saved);
        LevelManager& manager = Load("Linear");
        EXPECT_EQ(manager.NextSceneName(), "L0") << saved;
        EXPECT_EQ(engine::Prefs::GetInt("currentLevel", 0), saved) << "a read never overwrites progress";
        Walk(1);
        EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 1) << "the next advance writes a valid index";
    }
}

TEST_F(Levels, ALevelSceneContinuesFromTheSavedIndex)
{
    engine::Prefs::SetInt("currentLevel", 2);
    Load("Linear");
    EXPECT_EQ(Walk(1), std::vector<int>{3});
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Warning, "outside the level list"));
}

TEST_F(Levels, AskingForTheLevelToPlayReadsTheSavedIndexAndChangesNothing)
{
    LevelManager& manager = Load("Linear");
    engine::Prefs::SetInt("currentLevel", 2);
    EXPECT_EQ(manager.GetCurrentSceneIndex(), 2);
    EXPECT_EQ(manager.NextSceneName(), "L2");
    EXPECT_EQ(manager.currentSceneIndex, 0) << "the index in play moves only when the manager advances or a list is handed over";

    PlayableLevels sameList;
    sameList.levels = manager.playableLevels;
    manager.SetLevels(sameList);
    EXPECT_EQ(manager.currentSceneIndex, 2) << "a list handed over re-reads the saved index";
}

TEST_F(Levels, ASceneCarriesOutOneLoadHoweverOftenItIsAskedFor)
{
    Load("Linear");
    Observer* hub = Observer::Instance();
    hub->OnLoadNextScene.Raise();
    hub->OnLoadNextScene.Raise();
    hub->OnRestartScene.Raise();
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 1) << "advanced once";
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level") << "the next level's load, not the restart";
}

TEST_F(Levels, AListWithoutARepeatableLevelStillTerminates)
{
    AddScene("Flat", SceneWithLevels("Linear", R"([{"sceneName": "A"}, {"sceneName": "B"}])"));
    engine::SceneManager::LoadSceneNow("Flat");
    EXPECT_EQ(Walk(4), (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(Levels, CleaningTheLevelKeysLeavesOthersAlone)
{
    LevelManager& manager = Load("Linear");
    for (const char* key : {"currentLevel", "currentUILevel", "circleLevelPassed", "CurrentPaletteIndex", "NextPaletteProgress", "Money"})
        engine::Prefs::SetInt(key, 3);
    manager.CleanPrefs();
    for (const char* key : {"currentLevel", "currentUILevel", "circleLevelPassed", "CurrentPaletteIndex", "NextPaletteProgress"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(engine::Prefs::GetInt("Money", 0), 3);
}

} // namespace
} // namespace game::testing
