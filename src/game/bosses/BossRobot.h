#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/sequence/Sequence.h"
#include "game/bosses/BossLaserCountProgression.h"
#include "game/enemies/Enemy.h"
#include "game/player/IRouteBoss.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class LookAtTarget;
class RoboLaser;
class RobotLimbs;

// The giant robot at the end of a boss level. It is never hurt itself: it rises out of the ground
// when the player arrives, mounts its laser turrets on free mounting points and fires them at the
// player; every turret destroyed staggers it and restarts the volley, and when the last one goes
// it breaks apart into its pooled pieces and is defeated a second later.
class BossRobot : public Enemy, public IRouteBoss {
public:
    static constexpr float kHiddenDepth = 80.0f; // the model's depth under the robot before it rises
    static constexpr float kRisenDepth = 44.0f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kAttackDelay = 3.0f;   // after the greeting
    static constexpr float kRestartDelay = 1.0f;  // after a turret is lost
    static constexpr float kDefeatDelay = 1.0f;   // after the break
    static constexpr int kAllLasers = 4;

    // Data
    bool activateAllLasers = false;
    float damagePeriod = 1.0f; // seconds of beam per point of the player's health
    engine::Ref<engine::Animator> animator;
    engine::Ref<LookAtTarget> lookAtTarget;
    engine::Ref<RobotLimbs> robotLimbs;
    std::vector<engine::Ref<engine::GameObject>> laserPlaces;
    std::vector<engine::Ref<RoboLaser>> allLasers;
    engine::AssetRef<BossLaserCountProgression> laserCountProgression;

    // Called by the control point on the player's first arrival; acts once.
    void GreetNStartAttack() override;
    // Called when the last turret is destroyed.
    void Break();

    [[nodiscard]] engine::Event<>& OnDefeated() override { return Enemy::OnDefeated(); }
    // The robot takes no damage; it is in the fight until it breaks.
    [[nodiscard]] bool IsAlive() const override { return !broken_; }
    [[nodiscard]] bool IsCollected() const override { return false; }

    // The turrets in use, in the order they were mounted.
    [[nodiscard]] const std::vector<engine::Ref<RoboLaser>>& ActiveLasers() const { return activeLasers_; }
    [[nodiscard]] int DefeatedLasersCount() const { return defeatedLasersCount_; }
    // The turret count for the shown level, within 1 and the mounting points and turrets there are.
    [[nodiscard]] int LaserCount(int shownLevel) const;

protected:
    void Start() override;
    void OnDestroy() override;
    void CustomUpdate() override;

private:
    void SetUpLasers();
    void ActivateLaser(RoboLaser& laser, engine::GameObject& place);
    void StartAttack();
    void StopAttack();
    void LaserLost();
    void DealBeamDamage();
    engine::Sequence AttackAfter(float seconds);

    std::vector<engine::Ref<RoboLaser>> activeLasers_;
    std::vector<engine::Ref<engine::GameObject>> freePlaces_;
    int defeatedLasersCount_ = 0;
    float damageTimer_ = 0.0f;
    bool greeted_ = false;
    bool broken_ = false;
};

} // namespace game
