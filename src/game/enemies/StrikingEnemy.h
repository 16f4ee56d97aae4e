#pragma once

#include <glm/glm.hpp>

#include "game/enemies/SimpleGroundedEnemy.h"

namespace game {

// A grounded enemy that runs to a place in front of the player, a little to one side, and
// strikes once per attackPeriod; a blow lands 0.5 s after the swing unless the enemy was stopped
// meanwhile. Once at its place it stays there until it is started again.
class StrikingEnemy : public SimpleGroundedEnemy {
public:
    static constexpr float kBlowDelay = 0.5f;
    static constexpr float kStrikeReach = 1.0f;
    static constexpr float kSideOffsetRange = 1.5f;

    float attackPeriod = 1.0f;
    float minAttackDistance = 5.0f;
    float movementSpeed = 3.0f;

    // Back into the fight, if alive and the player has reached the point.
    void TryStartRunNAttack();

    [[nodiscard]] glm::vec3 targetPlace() const { return targetPlace_; }
    [[nodiscard]] float targetSideOffset() const { return targetSideOffset_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void CustomUpdate() override;

private:
    void PlayerEntered();
    void TryStartWhenNotLimp();
    void Strike();
    void LandBlow();

    glm::vec3 targetPlace_{0.0f};
    float targetSideOffset_ = 0.0f;
};

} // namespace game
