#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class EmodjiHandler;
class IRoutePoint;
class LookAtTarget;
class Ragdoll;
enum class Emodji;

// The common base of the grounded enemies: it ties the health's events to the ragdoll, the
// emoji and the animation, and decides when the enemy gets up again and when it dies.
//
// States: waiting for the player at its control point; fighting (canMove, canAttack); stunned
// by damage (shaking); limp (knocked down or held: ragdoll); standing up, if it still lies over
// its ground, `recoverTime` + 0.1..0.3 s after it may recover; dead. An enemy killed by damage
// leaves its limp body behind for a while; one that dies by inflation or charm vanishes whole
// after the delay its health gives.
class SimpleGroundedEnemy : public Enemy {
public:
    // Data
    float checkGroundRayLength = 2.0f;
    engine::Ref<EmodjiHandler> emodjiHandler;
    engine::Ref<engine::Animator> animator;
    engine::Ref<LookAtTarget> lookAtTarget;
    engine::Ref<Ragdoll> ragdoll;
    float cacheGroundRayLength = 100.0f;

    // Out of the fight for now: neither moves nor attacks, shows the damaged emoji.
    void Stop();
    void ChangeEmodji(Emodji emodji);

    [[nodiscard]] bool canMove() const { return canMove_; }
    [[nodiscard]] bool canAttack() const { return canAttack_; }
    [[nodiscard]] bool launchedFromControlPoint() const { return launchedFromControlPoint_; }
    [[nodiscard]] IRoutePoint* parentPoint() const { return parentPoint_.Get(); }
    // The ground found under the enemy at start; nullptr when there was none.
    [[nodiscard]] engine::GameObject* ground() const { return ground_.Get(); }
    [[nodiscard]] bool IsDead() const { return died_; }

protected:
    // The base set-up, then the control point, the ground, the gaze and the health's handlers.
    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsRagdollActive() const;
    void SetMotion(float motionValue) const;
    // The place the enemy stands on and moves: its own transform.
    [[nodiscard]] engine::Transform& body() const;

    bool canMove_ = false;
    bool canAttack_ = false;
    double attackTimer_ = 0.0; // game time before which no new attack starts
    bool launchedFromControlPoint_ = false;

private:
    void FindGround();
    void AimGazeAtPlayer();
    void SubscribeToHealth();
    void UnsubscribeFromHealth();
    [[nodiscard]] glm::vec3 GroundRayOrigin() const;

    // Reactions
    void StopAndShake();
    void StopAndFall();
    void HangFromSpine();
    void StopAndDieLater(float delay);
    void TryRecoverLater();
    void TryStandUp();
    [[nodiscard]] bool LiesOverItsGround() const;
    void RagdollDeath();
    void Die();

    engine::Ref<IRoutePoint> parentPoint_;
    engine::Ref<engine::GameObject> ground_;
    engine::Ref<game::EnemyHealth> subscribedHealth_;
    bool died_ = false;
};

} // namespace game
