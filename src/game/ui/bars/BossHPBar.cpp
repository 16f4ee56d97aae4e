/*
 * Drives a line bar from the boss's health. In a scene whose name carries the boss mark, Start
 * subscribes to the hub; in every scene it then hides the bar. The start of the game shows the bar
 * and looks up the boss, and from then on each OnDamaged moves it until a win or a loss hides it.
 * hub_ and bossHealth_ remember what was subscribed to, so OnDestroy can undo it.
 */
#include "game/ui/bars/BossHPBar.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"

namespace game {

ENGINE_COMPONENT(BossHPBar) { type.Base<LineProgressBar>(); }

void BossHPBar::Start()
{
    // The search is case-sensitive: a scene name with "boss" passes, one with only "Boss" does
    // not.
    if (engine::SceneManager::GetActiveScene().name().find(kBossSceneMark) != std::string::npos) {
        hub_ = Observer::Instance();
        if (Observer* hub = hub_.Get()) {
            hub->OnStartGame.Add(this, &BossHPBar::ShowAndFindBoss);
            hub->OnWinLevel.Add(this, &BossHPBar::Hide);
            hub->OnLoseLevel.Add(this, &BossHPBar::Hide);
        }
    }
    Hide();
}

void BossHPBar::OnDestroy()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Remove(this, &BossHPBar::ShowAndFindBoss);
        hub->OnWinLevel.Remove(this, &BossHPBar::Hide);
        hub->OnLoseLevel.Remove(this, &BossHPBar::Hide);
    }
    if (EnemyHealth* health = bossHealth_.Get())
        health->OnDamaged.Remove(this, &BossHPBar::FollowBossHealth);
}

void BossHPBar::ShowAndFindBoss()
{
    // Shown before the search, because FindBossInitBar hides the bar again when it finds no boss
    // with a health.
    gameObject().SetActive(true);
    FindBossInitBar();
}

void BossHPBar::FindBossInitBar()
{
    // The lookup can run more than once, so the handler leaves the old health before both
    // references are cleared.
    if (EnemyHealth* health = bossHealth_.Get())
        health->OnDamaged.Remove(this, &BossHPBar::FollowBossHealth);
    boss = nullptr;
    bossHealth_ = nullptr;
    for (const PlayerProgress::LevelEnemy& entry : PlayerProgress::GetCurrentLevelEnemies()) {
        auto* enemy = dynamic_cast<Enemy*>(entry.enemy.Get());
        if (enemy != nullptr && enemy->gameObject().name().find(kBossNameMark) != std::string::npos) {
            boss = enemy;
            break;
        }
    }
    Enemy* found = boss.Get();
    EnemyHealth* health = found != nullptr ? found->EnemyHealth() : nullptr;
    if (health == nullptr) {
        engine::Log::Error("Boss level '{}' has no enemy named with \"{}\" that has a health; the boss bar stays hidden",
                           engine::SceneManager::GetActiveScene().name(), kBossNameMark);
        Hide();
        return;
    }
    bossHealth_ = health;
    // Minimum, maximum, current: a maximum health of 200 gives 0, 200, 200, a full bar.
    Initialize({0.0f, health->MaxHealth(), health->MaxHealth()});
    health->OnDamaged.Add(this, &BossHPBar::FollowBossHealth);
}

void BossHPBar::FollowBossHealth()
{
    if (const EnemyHealth* health = bossHealth_.Get())
        UpdateCurrentProgress({health->CurrentHealth()});
}

void BossHPBar::Hide() { gameObject().SetActive(false); }

} // namespace game
