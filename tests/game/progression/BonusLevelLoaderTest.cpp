/*
 * Drives the bonus level loader through real scene loads and checks which scene becomes active and
 * what is left in the preferences. Each test loads a scene, raises an observer event or calls the
 * loader, and runs a frame so that the requested load takes place. The stored "NextBonusLevel"
 * index links one bonus load to the next, while the regular level's own keys must stay untouched
 * by a bonus level.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/frame/PlayableLevels.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/IRewardingEnemy.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PlayerWallet.h"

namespace game::testing {
namespace {

// An enemy with a fixed reward, so that the expected payout can be worked out by hand.
class PlacedEnemy : public engine::Behaviour, public IRewardingEnemy {
public:
    explicit PlacedEnemy(int reward) : reward_(reward) {}
    [[nodiscard]] int RewardForKill() const override { return reward_; }

private:
    int reward_;
};

// A file that can't be opened gives an empty string rather than an error, which is why the set-up
// asserts that the text is not empty.
std::string BonusSceneText()
{
    std::ifstream file(std::string(SPELLHANDS_TESTS_DIR) + "/game/progression/data/BonusLevel.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Three bonus levels "BonusA", "BonusB" and "BonusC", each the small bonus scene of the test
// data (its level sequencer switched off, its bonus list naming all three); the regular levels
// are the shipped ones.
class BonusLevelLoaderTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        bonusScene = BonusSceneText();
        ASSERT_FALSE(bonusScene.empty());
        for (const char* name : {"BonusA", "BonusB", "BonusC"})
            AddScene(name, bonusScene);
    }

    // Looked up on every call because the tests load one scene after another. The result is
    // dereferenced at once, so a scene with a loader must be active.
    static BonusLevelLoader& Loader() { return *engine::FindObjectOfType<BonusLevelLoader>(); }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    // The default of -99 keeps a missing key apart from a stored 0, which is a valid index.
    static int Stored(std::string_view key) { return engine::Prefs::GetInt(key, -99); }

    std::string bonusScene;
};

// With nothing stored the turn starts at BonusA. Each pair holds the scene expected to load and
// the index stored afterwards: 1, 2, then back to 0 after the third level, and 1 again.
TEST_F(BonusLevelLoaderTest, BonusLevelsComeInTurnWhateverEachOneGave)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BonusA"));
    EXPECT_TRUE(BonusLevelLoader::IsOnBonusLevel());
    EXPECT_EQ(Loader().NextLevelIcon(), "ui/icons/Star.json");
    const std::vector<std::pair<std::string, int>> loads{{"BonusA", 1}, {"BonusB", 2}, {"BonusC", 0}, {"BonusA", 1}};
    for (const auto& [scene, nextStored] : loads) {
        Loader().LoadBonusLevel();
        // The index moves at the call, but the scene changes only in the next frame. A second call
        // in between must therefore not advance the index again, or a level would be skipped.
        Loader().LoadBonusLevel();
        EXPECT_EQ(Stored("NextBonusLevel"), nextStored) << scene << ": a second press moves nothing";
        Frames(1);
        EXPECT_EQ(Active(), scene);
    }
}

TEST_F(BonusLevelLoaderTest, AStoredIndexOutsideTheListIsWrappedIntoIt)
{
    struct Row {
        int stored;
        std::string scene;
        int nextStored;
        bool warned;
    };
    // With three levels, 7 wraps to 7 % 3 = 1, which is BonusB, and 2 is stored next; 3 wraps to
    // 0. A negative index goes to the first level instead of counting back from the end, so -2
    // gives BonusA, not BonusB. Only 2 is in range and gives no warning.
    const Row rows[] = {{2, "BonusC", 0, false}, {7, "BonusB", 2, true}, {3, "BonusA", 1, true}, {-2, "BonusA", 1, true}};
    for (const Row& row : rows) {
        engine::Log::ClearRecent();
        engine::Prefs::SetInt("NextBonusLevel", row.stored);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BonusB"));
        // The warning is expected from loading the scene alone, before a bonus level is asked for.
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Warning, "\"NextBonusLevel\" holds " + std::to_string(row.stored)), row.warned)
            << row.stored;
        EXPECT_EQ(Stored("NextBonusLevel"), row.stored) << "a read writes nothing back";
        Loader().LoadBonusLevel();
        Frames(1);
        EXPECT_EQ(Active(), row.scene) << row.stored;
        EXPECT_EQ(Stored("NextBonusLevel"), row.nextStored) << row.stored;
    }
}

// The stored currentLevel counts from zero, so 1 means Level02_Yard. Both ways out of the bonus
// level must lead there, with the level, gun and skin progress as it was before.
TEST_F(BonusLevelLoaderTest, LeavingABonusLevelGoesBackToTheSavedLevelAndAdvancesNothing)
{
    struct Row {
        const char* how;
        bool won;
    };
    for (const Row& row : {Row{"won", true}, Row{"lost and restarted", false}}) {
        // Clears what the previous row left behind, so that the missing-key checks below speak for
        // this row alone.
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("currentLevel", 1);
        engine::Prefs::SetInt("currentUILevel", 2);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BonusA"));
        Frames(1);
        Observer* hub = Observer::Instance();
        if (row.won) {
            hub->OnWinLevel.Raise();
            hub->OnLoadNextScene.Raise();
            // Raised twice, like a double press, and still the saved level must not move on.
            hub->OnLoadNextScene.Raise();
        } else {
            hub->OnLoseLevel.Raise();
            hub->OnRestartScene.Raise();
        }
        Frames(1);
        EXPECT_EQ(Active(), "Level02_Yard") << row.how;
        EXPECT_EQ(Stored("currentLevel"), 1) << row.how;
        EXPECT_EQ(Stored("currentUILevel"), 2) << row.how;
        EXPECT_EQ(engine::Prefs::GetInt("NextGunProgress", 0), 0) << row.how;
        EXPECT_FALSE(engine::Prefs::HasKey("LightningGunProgressToShop")) << row.how << ": the one-level gun did not come";
        EXPECT_EQ(engine::Prefs::GetInt("NextHandSkinProgress", 0), 0) << row.how;
        EXPECT_FALSE(engine::Prefs::HasKey("circleLevelPassed")) << row.how;
    }
}

// The two enemies are worth 10 + 25 = 35, and the reward factor of 2 makes 70 candy. The money
// bonus upgrade is raised to level 3 first, so the exact 70 shows that it is not applied, and no
// money is paid.
TEST_F(BonusLevelLoaderTest, ABonusLevelCountsAndPaysItsEnemiesInCandyWithoutTheMoneyBonus)
{
    GameConstants::SetUpgradeLevelOf(UpgradeType::MoneyBonusUpgrade, 3);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BonusA"));
    engine::GameObject::Create("Enemy").AddComponent<PlacedEnemy>(10);
    engine::GameObject::Create("Enemy").AddComponent<PlacedEnemy>(25);
    // The enemies are counted only once a frame has run after they were added.
    Frames(1);
    EXPECT_EQ(PlayerProgress::DefeatedEnemiesCount(), 2);
    PlayerProgress::GetRewardForCurrentLevel(2);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Candy), 70);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 0);
}

TEST_F(BonusLevelLoaderTest, ABonusSceneWithItsSequencerLeftOnIsPutRightWithAnError)
{
    std::string switchedOn = bonusScene;
    const std::string off = R"("enabled": false, )";
    // Relies on the scene text holding this exact fragment, trailing space included. Without it
    // find returns npos and erase throws std::out_of_range.
    switchedOn.erase(switchedOn.find(off), off.size());
    AddScene("BonusA", switchedOn);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BonusA"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "the level sequencer on 'BonusServices' is switched on"));
    EXPECT_FALSE(engine::FindObjectOfType<LevelManager>()->enabled());
    // With the sequencer off again, only the loader answers this event, so the first regular level
    // loads and no level index is written.
    Observer::Instance()->OnLoadNextScene.Raise();
    Frames(1);
    EXPECT_EQ(Active(), "Level01_Training");
    EXPECT_FALSE(engine::Prefs::HasKey("currentLevel")) << "the regular level did not move on";
}

TEST_F(BonusLevelLoaderTest, WithoutBonusLevelsTheLoaderOffersAndLoadsNothing)
{
    AddScene("Regular", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"},
        {"type": "BonusLevelLoader", "bonusLevels": []}]}]})");
    engine::Prefs::SetInt("NextBonusLevel", 4);
    engine::Log::ClearRecent(); // the store's own note on a first use
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Regular"));
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Warning, "")) << "an empty list is no fault";
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));
    EXPECT_FALSE(Loader().HasBonusLevels());
    EXPECT_FALSE(BonusLevelLoader::IsOnBonusLevel());
    EXPECT_EQ(Loader().NextLevelIcon(), "");
    Loader().LoadBonusLevel();
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    // With no list there is no length to wrap by, so the stored 4 stays as it is, even after a
    // load was asked for.
    EXPECT_EQ(Stored("NextBonusLevel"), 4);
    Observer::Instance()->OnLoadNextScene.Raise();
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad()) << "on a regular level the sequencer loads, not the loader";
}

TEST_F(BonusLevelLoaderTest, TheLevelAfterTheCurrentOneMayBeABonusLevel)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BonusA"));
    LevelManager& manager = *engine::FindObjectOfType<LevelManager>();
    struct Row {
        std::vector<PlayableLevel> levels;
        bool nextIsBonus;
    };
    // Both rows give their second entry the same flag, so the answer has to come from the scene
    // name: BonusB is in the loader's bonus list and Level02_Yard is not. No level is stored, so
    // the first entry is the current one.
    const Row rows[] = {{{{"Level01_Training", false}, {"BonusB", true}}, true}, {{{"Level01_Training", false}, {"Level02_Yard", true}}, false}};
    for (const Row& row : rows) {
        PlayableLevels list;
        list.levels = row.levels;
        manager.SetLevels(list);
        EXPECT_EQ(BonusLevelLoader::IsNextLevelBonus(), row.nextIsBonus) << row.levels[1].sceneName;
    }
}

} // namespace
} // namespace game::testing
