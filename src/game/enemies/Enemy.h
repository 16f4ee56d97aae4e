#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"
#include "game/player/IPlayerTarget.h"
#include "game/player/IRouteEnemy.h"
#include "game/progression/IRewardingEnemy.h"

namespace game {

class EnemyHealth;

// The base of every enemy behaviour: what the enemy is worth, where the player's view aims at
// it, and the two moments the rest of the game hears about. The route's control point counts
// the defeats of the enemies nested under it through OnDefeated.
class Enemy : public MonoCached, public IRouteEnemy, public IRewardingEnemy {
public:
    // Data
    float lookAtAdditiveHeight = 0.0f; // world units above the position, along world up
    int rewardForKill = 0;
    engine::Ref<game::EnemyHealth> enemyHealth;

    // Raised at every melee strike.
    engine::Event<> OnAttack;

    // Raised once when the enemy is finally out of the fight.
    [[nodiscard]] engine::Event<>& OnDefeated() override { return onDefeated_; }
    [[nodiscard]] float LookAtAdditiveHeight() const override { return lookAtAdditiveHeight; }
    [[nodiscard]] int RewardForKill() const override { return rewardForKill; }
    [[nodiscard]] game::EnemyHealth* EnemyHealth() const { return enemyHealth.Get(); }
    // Alive and held by telekinesis as its health says; an enemy without a health cannot die.
    [[nodiscard]] bool IsAlive() const override;
    [[nodiscard]] bool IsCollected() const override;
    [[nodiscard]] glm::vec3 Position() const override;
    // The scene's player as found at start; nullptr when there is none or it is gone.
    [[nodiscard]] IPlayerTarget* Player() const { return player_.Get(); }

protected:
    // Finds the player. Subclasses that override it run this first.
    void Start() override;

private:
    engine::Event<> onDefeated_;
    engine::Ref<IPlayerTarget> player_;
};

} // namespace game
