/*
 * Checks how the level manager picks the next level, saves it and loads it, by raising the hub's
 * events in a running scene and reading the result back from the preferences. The saved
 * currentLevel outlives a scene load while the manager does not, so Walk records one index per
 * advance and then reloads the scene. A win saves the advance, and the next-level request that
 * follows just loads; without a win the request does both. LevelsOnDisk repeats the win on a real
 * file, closing and reopening the store to stand for a killed process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerProgress.h"

namespace game::testing {
namespace {

// Indices 0 and 2 carry the repeatable mark, so after the first round a linear walk alternates
// between 0 and 2.
constexpr const char* kFourLevels = R"([{"sceneName": "L0", "repeatable": true}, {"sceneName": "L1"},
                                        {"sceneName": "L2", "repeatable": true}, {"sceneName": "L3"}])";

// Four levels; the second and the fourth are not played again after the first round.
std::string SceneWithLevels(const char* loadType, const char* levels = kFourLevels, const char* moreComponents = "")
{
    // moreComponents lands right behind the manager's closing brace, so any text passed in must
    // bring its own leading comma, as kProgress does.
    return std::string(R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"},
            {"type": "LevelManager", "scenesLoadType": ")") + loadType + R"(", "playableLevels": )" + levels + "}" + moreComponents + "]}]}";
}

// The level scene as the game builds it: the shown level number next to the sequencer.
constexpr const char* kProgress = R"(, {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"})";

// ByRequest leaves the whole advance to OnLoadNextScene, while ByWin wins the level first. The
// values also index the walks array in a later test, so they must stay 0 and 1.
enum class Advance { ByRequest, ByWin };

// Gives each test a level scene with a hub and a manager. Preferences written before Load are the
// manager's starting point; those written after it do not move currentSceneIndex by themselves.
class Levels : public GameFixture {
protected:
    // The returned manager belongs to the scene just loaded. Walk reloads that scene, so after a
    // Walk the manager has to be fetched from Instance() again.
    LevelManager& Load(const char* loadType, const char* moreComponents = "")
    {
        AddScene("Level", SceneWithLevels(loadType, kFourLevels, moreComponents));
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        return *LevelManager::Instance();
    }
    // The level is played and won, as the hub reports it.
    static void WinTheLevel()
    {
        // The hub adds its launch handler at its start, one frame after the load. Without this
        // frame OnStartGame would not launch the game, and CallOnWinLevel does nothing in a game
        // that is not launched.
        Frames(1);
        Observer* hub = Observer::Instance();
        hub->OnStartGame.Raise();
        hub->CallOnWinLevel();
    }
    static int SavedLinesLogged()
    {
        // Counts over the recent log, so a test has to clear the log before the win it wants to
        // measure.
        int count = 0;
        for (const engine::Log::Entry& entry : engine::Log::Recent())
            count += entry.message.find("Saved current scene prefs") != std::string::npos ? 1 : 0;
        return count;
    }
    // The indices saved by `count` advances, each in a scene of its own.
    std::vector<int> Walk(int count, Advance advance = Advance::ByRequest)
    {
        // Records the stored index after each request, not the manager's own field, because the
        // stored one is what the next scene starts from.
        std::vector<int> played;
        for (int i = 0; i < count; ++i) {
            if (advance == Advance::ByWin)
                WinTheLevel();
            // After a win the index is already saved and this request adds nothing to it; without
            // a win this is the step that advances.
            Observer::Instance()->OnLoadNextScene.Raise();
            // Read before the reload, and with -99 as the default, which is no list index, so an
            // advance that saved nothing shows up in the result.
            played.push_back(engine::Prefs::GetInt("currentLevel", -99));
            // A scene carries out one load, so a further advance needs a fresh scene.
            ReloadKeepingTheWalk();
        }
        return played;
    }
    // Loads the same level scene again: a fresh manager that reads the saved index and keeps
    // the load type and list the test chose.
    void ReloadKeepingTheWalk()
    {
        LevelManager* old = LevelManager::Instance();
        // Type and scene name are copied out first, because the load replaces the manager that old
        // points to.
        const ScenesLoadType type = old->scenesLoadType;
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        engine::SceneManager::LoadSceneNow(scene);
        // The load brings back the type written in the scene text, which would undo a type the
        // test set by hand, such as the switch to Random below.
        LevelManager::Instance()->scenesLoadType = type;
    }
};

// From index 0 the walk goes 1, 2, 3 and wraps to 0, which sets circleLevelPassed. From then on 1
// and 3 are passed over: 0 leads to 2, and 2 leads back to 0. The logged index 2 is the last of
// the seven.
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
    // The random pick leaves out the build index of the active scene, not the saved level index.
    // Reloading the same scene keeps that number, so a single value can be compared with all 200
    // picks.
    const int running = engine::SceneManager::GetActiveScene().buildIndex();
    const std::vector<int> firstRound = Walk(3);
    EXPECT_EQ(firstRound, (std::vector<int>{1, 2, 3}));
    std::set<int> seen;
    for (int index : Walk(200)) {
        EXPECT_NE(index, running);
        seen.insert(index);
    }
    // Four list indices less the excluded one leave three. Levels 1 and 3 are not barred here,
    // although they are not repeatable.
    EXPECT_EQ(seen.size(), 3u) << "all but the running scene's index, repeatable or not";

    // Drops the saved index and the circle flag of the first part, so the flag checked at the end
    // can only come from the random walk.
    engine::Prefs::DeleteAll();
    ReloadKeepingTheWalk();
    // The scene text still says RandomAfterLinear; Walk carries this choice over each of its
    // reloads.
    LevelManager::Instance()->scenesLoadType = ScenesLoadType::Random;
    const std::vector<int> random = Walk(50);
    EXPECT_NE(std::vector<int>(random.begin(), random.begin() + 3), (std::vector<int>{1, 2, 3})) << "random from the first advance";
    EXPECT_EQ(engine::Prefs::GetInt("circleLevelPassed", 0), 1) << "the underlying linear step still wraps and sets the flag";
}

// With two entries and one of them excluded, a single candidate is left for each draw, so the
// result does not depend on the random state.
TEST_F(Levels, ARandomWalkOverTwoLevelsAlwaysGivesTheFirst)
{
    AddScene("Short", SceneWithLevels("Random", R"([{"sceneName": "A", "repeatable": true}, {"sceneName": "B", "repeatable": true}])"));
    engine::SceneManager::LoadSceneNow("Short");
    EXPECT_EQ(Walk(4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Levels, LevelNumbersMapToListIndicesAlongTheLinearWalk)
{
    LevelManager& manager = Load("Linear");
    // Shown levels count from 1, so level 0 has no index and gives -1. Levels 1 to 4 are the first
    // round, indices 0 to 3; level 5 is index 0 and level 6 is index 2, as in the walk.
    const std::vector<int> expected = {-1, 0, 1, 2, 3, 0, 2, 0, 2};
    for (int uiLevel = 0; uiLevel < static_cast<int>(expected.size()); ++uiLevel)
        EXPECT_EQ(manager.GetSceneIndexFromUILevel(uiLevel), expected[static_cast<std::size_t>(uiLevel)]) << "level " << uiLevel;

    manager.currentSceneIndex = 3;
    EXPECT_EQ(manager.GetClampedNextSceneIndex(), 0);
    manager.currentSceneIndex = 0;
    // The walk would go from 0 to 2 once this flag is set. GetClampedNextSceneIndex ignores the
    // flag and the repeatable mark and just wraps at the end of the list.
    engine::Prefs::SetInt("circleLevelPassed", 1);
    EXPECT_EQ(manager.GetClampedNextSceneIndex(), 1) << "the next index even after the circle, repeatable or not";
}

TEST_F(Levels, ARestartReloadsTheRunningSceneAndKeepsTheIndex)
{
    Load("Linear");
    // Written after the load, so the manager still holds 0. A restart that saved the manager's own
    // index would replace this 2.
    engine::Prefs::SetInt("currentLevel", 2);
    Observer::Instance()->OnRestartScene.Raise();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 2);
}

TEST_F(Levels, ASavedIndexOutsideTheListPlaysTheFirstRepeatableLevelAndKeepsTheStoredValue)
{
    // Valid indices are 0 to 3, so the two values lie on either side of the range. Both are played
    // as index 0, and the next advance counts from there, which gives 1.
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
    // The stored index and the manager's field now differ, 2 against 0. The two getters follow the
    // store, and SetLevels is what brings the field into line.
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
    // The first request decides. A second advance would save 2, and the restart must not replace
    // the load already under way.
    hub->OnLoadNextScene.Raise();
    hub->OnLoadNextScene.Raise();
    hub->OnRestartScene.Raise();
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 1) << "advanced once";
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level") << "the next level's load, not the restart";
}

// After the wrap from 1 to 0 the walk looks for repeatable levels and this list has none. It then
// falls back to plain list order instead of searching on, so 0 leads to 1 again.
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
    // HasKey is asked rather than GetInt, because a read with a default cannot tell a deleted key
    // from one reset to that default.
    for (const char* key : {"currentLevel", "currentUILevel", "circleLevelPassed", "CurrentPaletteIndex", "NextPaletteProgress"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(engine::Prefs::GetInt("Money", 0), 3);
}

TEST_F(Levels, AWinFollowedByTheNextLevelRequestAdvancesOnceOnEveryWalk)
{
    for (const char* loadType : {"Linear", "RandomAfterLinear", "Random"}) {
        SCOPED_TRACE(loadType);
        std::vector<int> walks[2];
        for (Advance advance : {Advance::ByRequest, Advance::ByWin}) {
            engine::Prefs::DeleteAll();
            // Both ways of advancing start from the same seed and an empty store, so the random
            // walks can be compared index by index.
            engine::Random::InitState(77);
            Load(loadType, kProgress);
            walks[static_cast<int>(advance)] = Walk(12, advance);
            // The shown level starts at 1 and rises by one per advance, so twelve advances give
            // 13, whichever way they are made.
            EXPECT_EQ(PlayerProgress::CurrentUILevel(), 13);
        }
        EXPECT_EQ(walks[0], walks[1]) << "the same levels, the random ones drawn against the level won";
    }
}

TEST_F(Levels, TheWinSavesTheAdvanceAndTheRequestThatFollowsOnlyLoads)
{
    Load("Linear", kProgress);
    engine::Log::ClearRecent();
    WinTheLevel();
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 1);
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 2);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "<color=red> Saved current scene prefs as currentSceneIndex==1 </color>"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Log, "Load next scene. "));

    Observer* hub = Observer::Instance();
    // Raised directly, this second win gets past the hub's own rule that a level ends once. The
    // handlers must therefore ignore it themselves, or the level number would rise to 3.
    hub->OnWinLevel.Raise();
    hub->OnLoadNextScene.Raise();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "Load next scene. "));
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 1) << "advanced once";
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 2);
    EXPECT_EQ(SavedLinesLogged(), 1);
}

// The loss and the restart leave index 2 and shown level 3 as they were. The win after the reload
// then moves them to 3 and 4, one step each.
TEST_F(Levels, ALostLevelRestartsAtTheSameLevelAndItsLaterWinAdvancesOnce)
{
    engine::Prefs::SetInt("currentLevel", 2);
    engine::Prefs::SetInt("currentUILevel", 3);
    Load("Linear", kProgress);
    Frames(1);
    Observer* hub = Observer::Instance();
    hub->OnStartGame.Raise();
    hub->CallOnLoseLevel();
    hub->OnRestartScene.Raise();
    hub->OnWinLevel.Raise(); // too late: the scene is on its way out
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 2);
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 3);

    Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
    WinTheLevel();
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 3);
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 4);
}

TEST_F(Levels, SkippingTheBonusLevelSkipsOneLevelWhetherOrNotTheWinCameFirst)
{
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "after a win" : "without a win");
        engine::Prefs::DeleteAll();
        LevelManager& manager = Load("Linear", kProgress);
        if (won)
            WinTheLevel();
        // Read after the optional win, so the comparison below measures the step made by the jump
        // alone.
        const int roadPosition = PreferenceKeys::Read("GlobalProgressCurrentLevel");
        manager.JumpOverBonusLevel();
        // Without a win the jump goes from 0 past 1 to 2. After a win the index is already 1 and
        // the jump adds one step. The shown level ends at 2 in both cases, so a won level is not
        // counted twice.
        EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 2);
        EXPECT_EQ(PlayerProgress::CurrentUILevel(), 2);
        EXPECT_EQ(PreferenceKeys::Read("GlobalProgressCurrentLevel"), roadPosition + 1);
    }
}

// The store is a real file here: a game killed on the win screen leaves only what reached it.
class LevelsOnDisk : public Levels {
protected:
    void SetUp() override
    {
        Levels::SetUp();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id go into the folder name, so tests running side by side do not
        // share a store.
        folder_ = std::filesystem::temp_directory_path() / fmt::format("spellhands-{}-{}-{}", test->test_suite_name(), test->name(), getpid());
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(engine::Prefs::Open(folder_ / "prefs.db"));
    }
    void TearDown() override
    {
        Levels::TearDown();
        // The store is closed before its folder is removed, so the file is no longer in use when
        // it goes.
        engine::Prefs::Close();
        std::filesystem::remove_all(folder_);
    }
    // No OnLoadNextScene, no handler, no clean-up of the scene: the process ends, and the next
    // start reads the file and builds the level scene afresh.
    LevelManager& KillAndStartAgain()
    {
        // Reopening makes the checks read what reached the file, not values still held in memory.
        // Load must have been called before, since it registers the scene loaded here.
        engine::Prefs::Close();
        EXPECT_TRUE(engine::Prefs::Open(folder_ / "prefs.db"));
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        return *LevelManager::Instance();
    }

    std::filesystem::path folder_;
};

TEST_F(LevelsOnDisk, AGameEndedOnTheWinScreenStartsAtTheNextLevel)
{
    struct Case {
        int savedIndex;
        int shownLevel;
        const char* next;
        int circlePassed;
    };
    // A win on index 0 leads to L1 in the first round. A win on index 3 wraps to L0 and must also
    // have stored the circle flag before the process ended.
    for (const Case& c : {Case{0, 1, "L1", 0}, Case{3, 4, "L0", 1}}) {
        SCOPED_TRACE(c.savedIndex);
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("currentLevel", c.savedIndex);
        engine::Prefs::SetInt("currentUILevel", c.shownLevel);
        Load("Linear", kProgress);
        WinTheLevel();

        LevelManager& manager = KillAndStartAgain();
        EXPECT_EQ(manager.NextSceneName(), c.next);
        EXPECT_EQ(PlayerProgress::CurrentUILevel(), c.shownLevel + 1);
        EXPECT_EQ(engine::Prefs::GetInt("circleLevelPassed", 0), c.circlePassed);
    }
}

} // namespace
} // namespace game::testing
