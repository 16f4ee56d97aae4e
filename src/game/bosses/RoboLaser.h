#pragma once

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/frame/MonoCached.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class RoboLaserEffect;
class RoboLaserHealth;

// One of the robot's laser turrets: it charges for fullChargeTime, then fires a beam that stays
// on until the turret is stopped. While it has a target it turns to it every frame, so the beam
// follows the player.
class RoboLaser : public MonoCached {
public:
    float fullChargeTime = 2.0f; // seconds; above 0
    engine::Ref<RoboLaserEffect> laserEffect;
    engine::Ref<RoboLaserHealth> health;
    engine::Ref<engine::GameObject> center;

    void StartAttack();
    void StopAttack();
    void SetTarget(engine::Transform* target);

    [[nodiscard]] RoboLaserHealth* Health() const { return health.Get(); }
    [[nodiscard]] bool IsShooting() const { return isShooting_; }
    [[nodiscard]] bool IsCharging() const { return isCharging_; }

protected:
    void Awake() override;
    void CustomUpdate() override;

private:
    engine::Sequence Charging();
    void Shoot();

    engine::Ref<engine::Transform> lookAtTarget_;
    engine::SequenceHandle charging_;
    float chargeTimer_ = 0.0f;
    bool isCharging_ = false;
    bool isShooting_ = false;
};

} // namespace game
