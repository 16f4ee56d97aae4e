#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bot/AutoplayBot.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/frame/GameConstants.h"
#include "game/player/PlayerHealth.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/PlayerWallet.h"
#include "game/progression/ProgressionData.h"
#include "game/tutorial/TutorialHand_TapBlinkOnEnemy.h"
#include "platform/Services.h"

namespace bot {
namespace {

// The shipped game from boot, with the stand-in services a headless run installs.
class AutoplayBotTest : public game::testing::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(engine::Content::LoadBuildList());
        platform::StandInOptions services;
        services.headless = true;
        platform::Services::InstallStandIns(services);
    }
    void TearDown() override
    {
        engine::Input::Reset();
        platform::Services::UninstallAll();
        GameFixture::TearDown();
    }

    // One bot step and one headless frame, as a headless autoplay run drives them.
    static void Step(AutoplayBot& player)
    {
        player.Act();
        engine::Engine::Frame(engine::Engine::kHeadlessFrameSeconds);
    }

    // Steps until `done` holds, the bot finishes, or `seconds` of game time pass; true for `done`.
    template <typename Condition>
    static bool StepUntil(AutoplayBot& player, double seconds, Condition done)
    {
        const double until = engine::Time::unscaledTime() + seconds;
        while (!done() && !player.Finished() && engine::Time::unscaledTime() < until)
            Step(player);
        return done();
    }
};

// The player is hit to death while the bot's finger is on an enemy: the restart window opens
// under a finger that is still down. The bot's tap on restart must be a new touch on the button,
// not a drag from the enemy, or the level is never restarted and the run hangs.
TEST_F(AutoplayBotTest, PressesRestartAfterALossThatCameWhileHoldingFire)
{
    AutoplayBot player(AutoplayOptions{.levels = 2, .seed = 7});
    ASSERT_TRUE(player.Boot());
    ASSERT_TRUE(StepUntil(player, 60.0, [&] { return player.HeldFrames() > 0; })) << "the bot never held fire on an enemy";

    auto* health = engine::FindObjectOfType<game::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    while (health->CurrentHealth() > 0.0f)
        health->TakeDamage();
    ASSERT_GT(player.HeldFrames(), 0) << "the loss came after the finger was lifted";

    const bool restarted = StepUntil(player, 20.0, [&] { return player.Results().size() == 1 && player.SecondsIntoLevel() >= 0.0; });
    ASSERT_EQ(player.Results().size(), 1u);
    EXPECT_EQ(player.Results()[0].outcome, LevelOutcome::Lost);
    EXPECT_TRUE(restarted) << "the lost level was not restarted: " << player.Summary();
    EXPECT_EQ(player.HeldFrames(), 0) << "the finger is still counted as held on the restarted level";
}

// On the first level of a fresh game the tap hint points at an enemy: the bot taps that enemy
// before it holds anything, and the hint goes with the hit.
TEST_F(AutoplayBotTest, TapsTheEnemyTheTapHintPointsAtBeforeHoldingFire)
{
    AutoplayBot player(AutoplayOptions{.levels = 1, .seed = 7});
    ASSERT_TRUE(player.Boot());
    const auto shownHint = [] { return engine::FindObjectOfType<game::TutorialHand_TapBlinkOnEnemy>(); };
    ASSERT_TRUE(StepUntil(player, 60.0, [&] { return shownHint() != nullptr && shownHint()->followEnemy.Get() != nullptr; }))
        << "the first level showed no tap hint";
    const engine::Ref<game::Enemy> hinted = shownHint()->followEnemy;
    int longestHold = 0;
    const bool hintGone = StepUntil(player, 15.0, [&] {
        longestHold = std::max(longestHold, player.HeldFrames());
        return shownHint() == nullptr;
    });
    EXPECT_TRUE(hintGone) << "the bot never hit the hinted enemy";
    EXPECT_LE(longestHold, 1) << "the bot held fire while the tap hint was shown";
    ASSERT_NE(hinted.Get(), nullptr);
    EXPECT_LT(hinted->EnemyHealth()->CurrentHealth(), hinted->EnemyHealth()->MaxHealth()) << "the hint ended without its enemy hit";
}

// A fresh player sent to the robot level fights it through its turret with the first gun.
TEST_F(AutoplayBotTest, WinsTheRobotBossLevelByDestroyingItsTurrets)
{
    engine::Prefs::SetInt(game::GameConstants::PrefsCurrentScene, 3); // the robot level, fourth of the list
    AutoplayBot player(AutoplayOptions{.levels = 1, .seed = 7});
    ASSERT_TRUE(player.Boot());
    StepUntil(player, 300.0, [&] { return !player.Results().empty(); });
    ASSERT_EQ(player.Results().size(), 1u) << player.Summary();
    EXPECT_EQ(player.Results()[0].scene, "Level04_RobotBoss");
    EXPECT_EQ(player.Results()[0].outcome, LevelOutcome::Won) << player.Summary();
}

// The arena offered as a bonus level after the first level: every wave and the boss fall to the
// gun the first win brought, and the arena pays in candy.
TEST_F(AutoplayBotTest, WinsTheWaveArenaOfferedAsABonusLevel)
{
    AutoplayBot player(AutoplayOptions{.levels = 2, .seed = 7});
    ASSERT_TRUE(player.Boot());
    // Once the first level is reported and the next one has loaded, the bonus level replaces it
    // before the bot looks at it, as an offer taken on the way would.
    ASSERT_TRUE(StepUntil(player, 300.0, [&] { return player.Results().size() == 1 && engine::SceneManager::GetActiveScene().name() != "Level01_Training"; }));
    ASSERT_TRUE(game::BonusLevelLoader::IsBonusLevel("Arena01_Snowfield"));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Arena01_Snowfield"));
    StepUntil(player, 400.0, [&] { return player.Results().size() == 2; });
    ASSERT_EQ(player.Results().size(), 2u) << player.Summary();
    EXPECT_EQ(player.Results()[1].scene, "Arena01_Snowfield");
    EXPECT_EQ(player.Results()[1].outcome, LevelOutcome::Won) << player.Summary();
    EXPECT_GT(game::PlayerWallet::GetCurrency(game::Currency::Candy), 0);
}

// What the bot buys on the main screen is what the player fights with: the health and damage of
// each fight are the table values of the stored upgrade levels, and they rise over the levels.
TEST_F(AutoplayBotTest, TheUpgradesTheBotBuysRaiseTheHealthAndDamageOfTheFightsThatFollow)
{
    struct Fight {
        int damageLevel;
        int healthLevel;
        float damage;
        float health;
    };
    const auto* tables = engine::Content::Asset<game::ProgressionData>("data/ProgressionData.json");
    ASSERT_NE(tables, nullptr);
    AutoplayBot player(AutoplayOptions{.levels = 6, .seed = 7});
    ASSERT_TRUE(player.Boot());
    std::vector<Fight> fights;
    while (!player.Finished() && engine::Time::unscaledTime() < 600.0) {
        Step(player);
        if (player.HeldFrames() == 0 || fights.size() > player.Results().size())
            continue;
        const auto* health = engine::FindObjectOfType<game::PlayerHealth>();
        ASSERT_NE(health, nullptr);
        fights.push_back({game::GameConstants::GetUpgradeLevelOf(game::UpgradeType::DamageMultiplierUpgrade),
                          game::GameConstants::GetUpgradeLevelOf(game::UpgradeType::PlayerHealthUpgrade), game::GameConstants::DamageMultiplier(),
                          health->MaxHealth()});
    }
    ASSERT_TRUE(player.Succeeded()) << player.Summary();
    ASSERT_EQ(fights.size(), 6u);
    for (const Fight& fight : fights) {
        EXPECT_FLOAT_EQ(fight.damage, tables->damageMultiplierProgression.at(static_cast<std::size_t>(fight.damageLevel)).resultValue);
        EXPECT_FLOAT_EQ(fight.health, tables->playerHealthProgression.at(static_cast<std::size_t>(fight.healthLevel)).resultValue);
    }
    EXPECT_GT(fights.back().damageLevel, fights.front().damageLevel);
    EXPECT_GT(fights.back().healthLevel, fights.front().healthLevel);
    EXPECT_GT(fights.back().health, fights.front().health);
    EXPECT_GT(fights.back().damage, fights.front().damage);
    EXPECT_EQ(player.Results().back().upgrades[2], fights.back().healthLevel) << "the level line reports the stored levels";
}

// Scripts and the README read this line: the shown level number, the scene in brackets, then the
// outcome and the figures.
TEST(AutoplayBotLine, NamesTheShownLevelNumberThenItsSceneInBracketsThenTheOutcome)
{
    struct Row {
        LevelResult result;
        const char* line;
    };
    const Row rows[] = {
        {{4, "Level02_Yard", LevelOutcome::Won, 41.04, 13, 13, 22, 2, 454, {1, 0, 2}},
         "shown level 4 (Level02_Yard) won 41.0s enemies 13/13 shots 22 hits-taken 2 money 454 upgrades 1/0/2"},
        {{1, "Level01_Training", LevelOutcome::Lost, 12.0, 3, 7, 9, 3, 0, {0, 0, 0}},
         "shown level 1 (Level01_Training) lost 12.0s enemies 3/7 shots 9 hits-taken 3 money 0 upgrades 0/0/0"},
        {{12, "Arena01_Snowfield", LevelOutcome::TimedOut, 300.0, 20, 36, 80, 1, 900, {3, 2, 1}},
         "shown level 12 (Arena01_Snowfield) timed-out 300.0s enemies 20/36 shots 80 hits-taken 1 money 900 upgrades 3/2/1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AutoplayBot::Line(row.result), row.line);
}

} // namespace
} // namespace bot
