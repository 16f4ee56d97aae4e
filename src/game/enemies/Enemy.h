#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"
#include "game/progression/IRewardingEnemy.h"

namespace game {

class EnemyHealth;
class PlayerHealth;

// The base of every enemy behaviour: what the enemy is worth, where the player's view aims at
// it, and the two moments the rest of the game hears about. The route's control point listens
// to OnDefeated of every enemy nested under it; that event is the whole of the enemy's side of
// the route.
class Enemy : public MonoCached, public IRewardingEnemy {
public:
    float lookAtAdditiveHeight = 0.0f; // world units above the position, along world up
    int rewardForKill = 0;
    engine::Ref<game::EnemyHealth> enemyHealth;

    // Raised once when the enemy is finally out of the fight.
    engine::Event<> OnDefeated;
    // Raised at every melee strike.
    engine::Event<> OnAttack;

    [[nodiscard]] float LookAtAdditiveHeight() const { return lookAtAdditiveHeight; }
    [[nodiscard]] int RewardForKill() const override { return rewardForKill; }
    [[nodiscard]] game::EnemyHealth* EnemyHealth() const { return enemyHealth.Get(); }
    // The player's body as found at start (the first PlayerHealth of the scene); nullptr when
    // there is none or it is gone.
    [[nodiscard]] PlayerHealth* Player() const { return player.Get(); }

protected:
    // Finds the player. Subclasses that override it run this first.
    void Start() override;

    engine::Ref<PlayerHealth> player;
};

} // namespace game
