/*
 * Exercises the player's progress: the damage, bonus and health that follow from upgrade tables,
 * the reward for a level's enemies and the level number shown. Upgrade levels and balances live in
 * preferences, while the tables hang on the PlayerProgress instance of the loaded scene. All tests
 * but one therefore call Load first, then swap tables, set levels or raise Observer events. A
 * bonus level source, set statically, puts its own tally in place of the counted enemies.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/progression/CountedEnemy.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PlayerWallet.h"

namespace game::testing {
namespace {

class Progress : public GameFixture {
protected:
    void TearDown() override
    {
        // The source is static and would outlive the test, so a later test would find itself on a
        // bonus level.
        PlayerProgress::SetBonusLevelSource(nullptr);
        GameFixture::TearDown();
    }

    // A level with the hub, the progress singleton on the shipped tables and enemies worth these
    // rewards; the first frame counts them.
    PlayerProgress& Load(std::initializer_list<int> rewards = {})
    {
        AddScene("Level", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"},
            {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]}]})");
        // EXPECT is used because a fatal ASSERT returns without a value and cannot stand in a
        // function that has a result.
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        // Enemies are added between loading and the first frame, because that frame does the
        // counting; one created later is left out of the reward.
        for (int reward : rewards)
            enemies.push_back(&engine::GameObject::Create("Enemy").AddComponent<CountedEnemy>(reward));
        Frames(1);
        return *PlayerProgress::Instance();
    }
    // Replaces the shipped tables by `data` for the rest of the test.
    void Use(ProgressionData& data) { PlayerProgress::Instance()->progressionData.asset = &data; }
    static void OnBonusLevel(int spawnedCount, int spawnedReward)
    {
        // A tally that is present marks a bonus level even when both of its numbers are 0. The
        // numbers are captured by value, so the source keeps answering after this function
        // returns.
        PlayerProgress::SetBonusLevelSource([=] { return std::optional(PlayerProgress::BonusLevelTally{spawnedCount, spawnedReward}); });
    }

    // Lets a test destroy the enemies that Load created. The pointers own nothing and are invalid
    // once that has happened.
    std::vector<CountedEnemy*> enemies;
};

TEST_F(Progress, AFreshInstallShowsLevelOneAndPlaysTheFirstStepOfEveryTable)
{
    Load();
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 1);
    EXPECT_EQ(GameConstants::DamageMultiplier(), 1.0f);
    EXPECT_EQ(GameConstants::MoneyBonus(), 0);
    EXPECT_EQ(GameConstants::PlayerHealth(), 3);
}

TEST_F(Progress, EffectiveValuesFollowTheStoredLevelAndStopAtTheLastStep)
{
    Load();
    ProgressionData data;
    data.damageMultiplierProgression = {{0, 1.0f}, {100, 1.5f}, {200, 2.25f}};
    // The fractions show how a table value becomes an int: it is cut towards zero, so 2.9 gives 2,
    // -2.9 gives -2 and the health of 4.9 gives 4.
    data.moneyBonusProgression = {{0, 0.0f}, {50, 2.9f}, {90, -2.9f}};
    data.playerHealthProgression = {{0, 3.0f}, {80, 4.9f}};
    Use(data);
    struct Row {
        int level;
        float damage;
        int bonus;
        int health;
    };
    // Levels past a table read its last step and negative ones its first. The health table has two
    // steps, so level 2 already stays at 4 there, while damage and bonus reach their last step at
    // 2.
    const Row rows[] = {{0, 1.0f, 0, 3}, {1, 1.5f, 2, 4}, {2, 2.25f, -2, 4}, {3, 2.25f, -2, 4}, {INT_MAX, 2.25f, -2, 4}, {-1, 1.0f, 0, 3}};
    for (const Row& row : rows) {
        for (UpgradeType type : {UpgradeType::DamageMultiplierUpgrade, UpgradeType::MoneyBonusUpgrade, UpgradeType::PlayerHealthUpgrade})
            GameConstants::SetUpgradeLevelOf(type, row.level);
        EXPECT_EQ(GameConstants::DamageMultiplier(), row.damage) << row.level;
        EXPECT_EQ(GameConstants::MoneyBonus(), row.bonus) << row.level;
        EXPECT_EQ(GameConstants::PlayerHealth(), row.health) << row.level;
        // The limit applies on reading only; INT_MAX and -1 come back just as they were set.
        EXPECT_EQ(GameConstants::GetUpgradeLevelOf(UpgradeType::PlayerHealthUpgrade), row.level) << "the stored level stays";
    }
}

TEST_F(Progress, WithoutATableTheNeutralValuesArePlayed)
{
    Load();
    ProgressionData empty;
    // Damage and bonus have no step here and play as 1 and 0. Health gets two steps to reach both
    // limits: -2.9 lies below the least health, and 1e20 does not fit an int, so it must be
    // limited before the conversion, which would otherwise be undefined.
    empty.playerHealthProgression = {{0, -2.9f}, {10, 1e20f}};
    Use(empty);
    EXPECT_EQ(GameConstants::DamageMultiplier(), 1.0f);
    EXPECT_EQ(GameConstants::MoneyBonus(), 0);
    EXPECT_EQ(GameConstants::PlayerHealth(), 2) << "health below 2 is raised to 2";
    // Moves the stored health level from 0 to 1, which selects the 1e20 step.
    PlayerProgress::IncreaseHealth();
    EXPECT_EQ(GameConstants::PlayerHealth(), INT_MAX) << "a value past the int range stops at its end";

    // With no tables at all the stored health level is still 1, yet the least health of 2 is
    // played.
    PlayerProgress::Instance()->progressionData.asset = nullptr;
    EXPECT_EQ(GameConstants::PlayerHealth(), 2);
    EXPECT_EQ(GameConstants::DamageMultiplier(), 1.0f);
}

TEST_F(Progress, AProgressWithoutTablesSaysSoAtCreation)
{
    AddScene("Bare", R"({"objects": [{"name": "Progress", "components": [{"type": "PlayerProgress"}]}]})");
    // Missing tables do not stop the scene from loading; they are reported in the log, and the
    // values read as neutral.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Bare"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "PlayerProgress 'Progress' has no progressionData"));
    EXPECT_EQ(GameConstants::MoneyBonus(), 0);
}

TEST_F(Progress, TheLevelRewardIsTheMultiplierTimesEachEnemysRewardPlusTheBonus)
{
    Load({10, 10, 30});
    GameConstants::SetUpgradeLevelOf(UpgradeType::MoneyBonusUpgrade, 2);
    ASSERT_EQ(GameConstants::MoneyBonus(), 2);
    // The bonus is added once per enemy: 10 + 10 + 30 is 50, and three times 2 makes 56.
    EXPECT_EQ(PlayerProgress::RewardForCurrentLevel(), 56);
    // This call pays the reward into the wallet, whereas RewardForCurrentLevel only works it out.
    // Three times 56 is 168.
    PlayerProgress::GetRewardForCurrentLevel(3);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 168);
    EXPECT_EQ(PlayerProgress::DefeatedEnemiesCount(), 3);
}

TEST_F(Progress, TheRewardCountsEnemiesThatAreAlreadyDestroyed)
{
    Load({10, 20});
    for (CountedEnemy* enemy : enemies)
        engine::Destroy(&enemy->gameObject());
    // Destroy takes effect with the frame, so the enemies are gone by the time the reward is read.
    Frames(1);
    engine::GameObject::Create("Late").AddComponent<CountedEnemy>(1000);
    EXPECT_EQ(PlayerProgress::RewardForCurrentLevel(), 30) << "counted at start; later enemies are not in it";
    EXPECT_EQ(PlayerProgress::GetCurrentLevelEnemies().size(), 2u);
    // The records outlive their enemies, so a caller has to test the handle before using it.
    EXPECT_FALSE(PlayerProgress::GetCurrentLevelEnemies().front().enemy) << "the handle reads empty";
}

TEST_F(Progress, ALevelWithoutEnemiesPaysNothingWhateverTheMultiplier)
{
    Load();
    PlayerProgress::GetRewardForCurrentLevel(5);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 0);
}

TEST_F(Progress, HugeRewardsStopAtTheStoredRange)
{
    Load({INT_MAX, INT_MAX});
    EXPECT_EQ(PlayerProgress::RewardForCurrentLevel(), INT_MAX);
    // Three results pass the int range: the sum of the rewards, that sum times 5, and the payment
    // on top of a balance of 5. Each has to stop at INT_MAX instead of wrapping.
    engine::Prefs::SetInt("Money", 5);
    PlayerProgress::GetRewardForCurrentLevel(5);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), INT_MAX);
}

TEST_F(Progress, ABonusLevelPaysTheSpawnedEnemiesInCandyWithoutTheBonus)
{
    // The enemy worth 10 and the upgraded bonus are there to be ignored: the count is 12, not 1,
    // and the pay is 240 times 2, in candy and not in money.
    Load({10});
    GameConstants::SetUpgradeLevelOf(UpgradeType::MoneyBonusUpgrade, 5);
    OnBonusLevel(12, 240);
    EXPECT_EQ(PlayerProgress::DefeatedEnemiesCount(), 12);
    PlayerProgress::GetRewardForCurrentLevel(2);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Candy), 480);
    EXPECT_EQ(PlayerWallet::GetCurrency(Currency::Money), 0);
}

TEST_F(Progress, TheShownLevelMovesOnWithEachNextSceneButNotAfterABonusLevel)
{
    Load();
    Observer::Instance()->OnLoadNextScene.Raise();
    Observer::Instance()->OnLoadNextScene.Raise();
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 3);
    // Neither a restart nor leaving a bonus level may move the number on from 3.
    Observer::Instance()->OnRestartScene.Raise();
    OnBonusLevel(0, 0);
    Observer::Instance()->OnLoadNextScene.Raise();
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 3);
}

TEST_F(Progress, AWonLevelIsCountedAtOnceAndTheNextSceneDoesNotCountItAgain)
{
    struct Case {
        const char* name;
        bool bonusLevel;
        int nextSceneRequests;
        int shownAfterWin;
        int shownAfterRequests;
    };
    const Case cases[] = {
        {"one request after the win", false, 1, 2, 2},
        {"a second request counts as before", false, 2, 2, 3},
        {"a bonus level won", true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the preferences puts the shown level back to 1, and the new load gives a
        // progress that has not yet counted a win.
        engine::Prefs::DeleteAll();
        PlayerProgress& progress = Load();
        if (c.bonusLevel)
            OnBonusLevel(0, 0);
        // The second call must add nothing. A win moves 1 to 2 once, the first request for the
        // next scene finds the level already counted, and only a second request moves it to 3. On
        // a bonus level none of this counts.
        progress.CountWonLevel();
        progress.CountWonLevel();
        EXPECT_EQ(PlayerProgress::CurrentUILevel(), c.shownAfterWin);
        for (int i = 0; i < c.nextSceneRequests; ++i)
            Observer::Instance()->OnLoadNextScene.Raise();
        EXPECT_EQ(PlayerProgress::CurrentUILevel(), c.shownAfterRequests);
        PlayerProgress::SetBonusLevelSource(nullptr);
    }
}

TEST_F(Progress, TheShownLevelStopsCountingWhenTheProgressGoes)
{
    PlayerProgress& progress = Load();
    // Destroys the component alone, so the hub is still there to raise the event. The progress
    // must have withdrawn its handler by then, or the handler would run on a destroyed object.
    engine::DestroyImmediate(&progress);
    Observer::Instance()->OnLoadNextScene.Raise();
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 1);
}

TEST_F(Progress, TheDeveloperOperationsResetTheUpgradesAndRaiseHealthPastTheTable)
{
    Load();
    for (UpgradeType type : {UpgradeType::DamageMultiplierUpgrade, UpgradeType::MoneyBonusUpgrade, UpgradeType::PlayerHealthUpgrade})
        GameConstants::SetUpgradeLevelOf(type, 4);
    PlayerProgress::ResetUpgrades();
    for (UpgradeType type : {UpgradeType::DamageMultiplierUpgrade, UpgradeType::MoneyBonusUpgrade, UpgradeType::PlayerHealthUpgrade})
        EXPECT_EQ(GameConstants::GetUpgradeLevelOf(type), 0);
    GameConstants::SetUpgradeLevelOf(UpgradeType::PlayerHealthUpgrade, 11);
    // The stored level goes up without regard to the length of the table, while the health played
    // stays that of the last step.
    PlayerProgress::IncreaseHealth();
    EXPECT_EQ(engine::Prefs::GetInt("PlayerHealthUpgradeLevel", 0), 12);
    EXPECT_EQ(GameConstants::PlayerHealth(), 14) << "the last step of the shipped table";
    // Adding one to INT_MAX would overflow, so the level has to stay where it is.
    GameConstants::SetUpgradeLevelOf(UpgradeType::PlayerHealthUpgrade, INT_MAX);
    PlayerProgress::IncreaseHealth();
    EXPECT_EQ(GameConstants::GetUpgradeLevelOf(UpgradeType::PlayerHealthUpgrade), INT_MAX);
}

} // namespace
} // namespace game::testing
