#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/SimpleGroundedEnemy.h"

namespace game {

class EnemyGun;
class GunHoldIK;

// A grounded enemy that keeps facing the player and fires its gun once per shootPeriod plus a
// little chance; with moveWhenTooFar it closes in until it is within minDistanceToPlayer and then
// stays. With shootWhenDamaged it keeps firing while an element hurts it, but never while it
// lies limp.
class ShootingEnemy : public SimpleGroundedEnemy {
public:
    static constexpr float kExtraPauseMin = 0.3f;
    static constexpr float kExtraPauseMax = 0.9f;

    bool shootWhenDamaged = false;
    float shootPeriod = 1.0f;
    bool moveWhenTooFar = false;
    float minDistanceToPlayer = 8.0f;
    float movementSpeed = 3.0f;
    engine::Ref<EnemyGun> gun;
    engine::Ref<GunHoldIK> gunHoldIk;

    // Back into the fight, if alive and the player has reached the point.
    void TryStartAttack();

protected:
    void Start() override;
    void OnDestroy() override;
    void CustomUpdate() override;

private:
    void PlayerEntered();
    void TryStartWhenNotLimp();
    void SetHoldingAndLooking(bool on) const;
    void CloseIn(glm::vec3 playerPosition);
    void TryShoot();
};

} // namespace game
