#pragma once

#include "engine/core/Ref.h"
#include "game/ui/bars/SceneLineProgressBar.h"

namespace game {

class Enemy;
class EnemyHealth;
class Observer;

// The boss's health on a boss level: a scene whose name holds "boss" and whose enemies include
// one named with "Boss". Anywhere else it stays hidden.
class BossHPBar : public SceneLineProgressBar<BossHPBar> {
public:
    static constexpr const char* kBossSceneMark = "boss";
    static constexpr const char* kBossNameMark = "Boss";

    // Found when the level starts; reads as empty once the boss is gone.
    engine::Ref<Enemy> boss;

    // Range 0 … the boss's maximum health, current its maximum; then follows every hit.
    void FindBossInitBar();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowAndFindBoss();
    void Hide();
    void FollowBossHealth();

    engine::Ref<Observer> hub_;
    engine::Ref<EnemyHealth> bossHealth_;
};

} // namespace game
