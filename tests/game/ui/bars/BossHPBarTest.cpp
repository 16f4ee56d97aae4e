/*
 * Checks the boss health bar against a small level with one ordinary enemy and one whose name the
 * test chooses. Each test loads the scene under a name that does or does not mark a boss level,
 * then raises the start event, on which the bar decides whether to show. Damage dealt to the
 * boss's health moves the bar, and a win hides it. The hub and bar pointers belong to the loaded
 * scene, so Load fetches them afresh every time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/frame/Observer.h"
#include "game/ui/bars/BarTestKinds.h"
#include "game/ui/bars/BossHPBar.h"

namespace game::testing {
namespace {

// The name is spliced between two raw strings, so it must not contain characters that need
// escaping in JSON. The grunt has 5 health and the boss 40, so a bar tied to the wrong enemy would
// show other values.
std::string BossScene(const std::string& bossName)
{
    return R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"}, {"type": "GameConstants"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Point", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ControlPoint"}], "children": [
    {"name": "Grunt", "components": [{"type": "EnemyHealth", "id": "g", "maxHealth": 5}, {"type": "Enemy", "enemyHealth": {"ref": "g"}}]},
    {"name": ")" + bossName + R"(", "components": [{"type": "EnemyHealth", "id": "b", "maxHealth": 40}, {"type": "Enemy", "enemyHealth": {"ref": "b"}}]}]},
  {"name": "BossBar", "components": [{"type": "Image", "id": "fill"}, {"type": "BossHPBar", "progressBarImage": {"ref": "fill"}}]}
]})";
}

class BossHPBarTest : public GameFixture {
protected:
    void Load(const std::string& sceneName, const std::string& bossName = "Boss_Brute")
    {
        AddScene(sceneName, BossScene(bossName));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(sceneName));
        Frames(1);
        hub = Observer::Instance();
        // The search includes inactive objects, since the bar is hidden until the game starts.
        bar = engine::FindObjectOfType<BossHPBar>(true);
        ASSERT_NE(bar, nullptr);
    }
    EnemyHealth& Boss() const
    {
        // Takes the first enemy whose name starts with "Boss" and throws if there is none, as a
        // reference cannot report absence.
        for (Enemy* enemy : engine::FindObjectsOfType<Enemy>())
            if (enemy->gameObject().name().starts_with("Boss"))
                return *enemy->EnemyHealth();
        throw std::logic_error("no boss");
    }
    Observer* hub = nullptr;
    BossHPBar* bar = nullptr;
};

TEST_F(BossHPBarTest, OnABossLevelTheBarShowsAtTheStartAndFollowsTheBossHealthToItsEnd)
{
    Load("Level04_boss_Yard");
    EXPECT_FALSE(bar->gameObject().activeSelf());
    int ends = 0;
    BossHPBar::OnProgressFinished.Add([&](OnFinishProgress<BossHPBar>) { ++ends; }, bar);
    hub->OnStartGame.Raise();
    ASSERT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->boss->gameObject().name(), "Boss_Brute");
    EXPECT_FLOAT_EQ(Fill(*bar), 1.0f);

    // 40 health less 10 leaves the bar at 30, which is not yet its end.
    Boss().TakeDamage(10);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 30.0f);
    EXPECT_EQ(ends, 0);
    // The hit is larger than the 30 health left, and the end is still reported exactly once.
    Boss().TakeDamage(100);
    EXPECT_EQ(ends, 1);
    hub->CallOnWinLevel();
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(BossHPBarTest, TheBarStaysHiddenOutsideBossLevelsAndWhereNoEnemyIsNamedBoss)
{
    struct Row {
        const char* scene;
        const char* bossName;
        bool error;
    };
    // The first name has no boss mark and the second writes it with a capital, which does not
    // count, so both stay hidden without an error. The third is a boss level whose enemy is called
    // "Brute", so the bar stays hidden and logs an error.
    for (const Row& row : {Row{"Level02_Yard", "Boss_Brute", false}, Row{"Level04_Boss_Yard", "Boss_Brute", false}, Row{"Level05_boss_Yard", "Brute", true}}) {
        // Clears what earlier rows logged, so that each row is judged by its own messages.
        engine::Log::ClearRecent();
        Load(row.scene, row.bossName);
        hub->OnStartGame.Raise();
        EXPECT_FALSE(bar->gameObject().activeSelf()) << row.scene << " / " << row.bossName;
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Error, "Boss level"), row.error) << row.scene;
    }
}

TEST_F(BossHPBarTest, ABossDestroyedBeforeTheBarLeavesItHarmless)
{
    Load("Level04_boss_Yard");
    hub->OnStartGame.Raise();
    // The bar's reference to the boss reads as null once the boss is destroyed. The loss and the
    // bar's own destruction then have to work without it.
    engine::DestroyImmediate(&Boss().gameObject());
    EXPECT_EQ(bar->boss.Get(), nullptr);
    hub->CallOnLoseLevel();
    engine::DestroyImmediate(&bar->gameObject());
}

} // namespace
} // namespace game::testing
