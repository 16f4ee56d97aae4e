#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/frame/MonoCached.h"
#include "game/player/IPlayerTarget.h"

namespace engine {
class Camera;
}

namespace game {

class ControlPoint;
class GunsHolder;
class IRouteEnemy;
class Observer;
class PlayerHealth;

// The player: the first-person camera with the hands and guns, travelling the route of control
// points. It walks or jumps to a point, stands there until the point is passed, and turns its
// camera towards the nearest living enemy of the point. While a level is played it also turns
// touches into attacks: a short touch is a single shot, a held one a continuous attack. Enemies
// see it only as their target.
class Player : public MonoCached, public IPlayerTarget {
public:
    static constexpr float kJumpHeight = 3.0f;
    static constexpr float kJumpTimeFactor = 1.25f;
    static constexpr float kCameraResetSeconds = 0.5f;
    // IsMoving goes false this long before a walk ends.
    static constexpr float kStopMovingEarly = 0.1f;
    // Touches below this share of the screen height belong to the gun selection slider.
    static constexpr float kSliderHeightShare = 0.2f;

    [[nodiscard]] engine::Camera* Camera() const { return camera.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<ControlPoint>>& ControlPoints() const { return controlPoints; }
    // True while walking between points (never during a jump).
    [[nodiscard]] bool IsMoving() const { return isMoving_; }
    [[nodiscard]] int currentControlPointIndex() const { return currentControlPointIndex_; }
    [[nodiscard]] IRouteEnemy* nearestEnemy() const { return nearestEnemy_.Get(); }
    // The wave spawner fights several waves at its single point.
    void ResetControlPointIndex() { currentControlPointIndex_ = 0; }

    // As the enemies' target: the player's own transform, its camera, its health.
    [[nodiscard]] const engine::Transform& Place() const override { return transform(); }
    [[nodiscard]] engine::Transform& View() const override;
    void TakeDamage() override;

    // Data
    engine::Ref<GunsHolder> gunsHolder;
    float movementSpeed = 5.0f;
    bool rotateCamera = true;
    bool cameraFollowEnemy = true;
    engine::Ref<engine::Camera> camera;
    glm::vec3 zeroCamLocalRotation{0.0f}; // Euler degrees, relative to the player
    std::vector<engine::Ref<ControlPoint>> controlPoints;
    float attackDelay = 0.1f;
    float lookAtEnemyPeriod = 0.5f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void CustomUpdate() override;

private:
    // Route
    void StartRoute();
    void MoveToNextControlPoint();
    void WalkTo(glm::vec3 target, float moveTime);
    void StopTravelling();
    void PointPassed(ControlPoint& point);
    void StopOnLoss();
    [[nodiscard]] bool IsRouteFinished() const;
    // The point at `index`, or nullptr outside the route or for a point that is missing.
    [[nodiscard]] ControlPoint* PointAt(int index) const;
    engine::Sequence StopMovingAfter(float seconds);

    // Camera
    void TurnCamera();
    void FindNearestEnemy();
    void TurnCameraTowards(glm::vec3 point);
    void ReturnCameraToNeutral();

    // Attack input
    void ReadAttackInput();
    [[nodiscard]] float TouchHeightShare() const;

    engine::Ref<Observer> hub_;
    engine::Ref<PlayerHealth> health_; // on the player's object or below it, found once
    engine::Ref<IRouteEnemy> nearestEnemy_;
    engine::SequenceHandle stopMoving_;
    int currentControlPointIndex_ = 0;
    double findNearestEnemyTimer_ = 0.0;
    float attackDelayTimer_ = 0.0f;
    bool isMoving_ = false;
};

} // namespace game
