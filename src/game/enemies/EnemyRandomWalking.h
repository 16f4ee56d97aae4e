#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"

namespace engine {
class Animator;
class CharacterController;
} // namespace engine

namespace game {

class IPlayerTarget;
class IRoutePoint;
class Ragdoll;

// Strafes around its start place while facing the player, once the player has reached the
// enemy's control point: walks for movingTime towards a random place within movementRadius
// (at most 5 units ahead or behind), pauses for a random time within waitTime, and walks on.
// The walking blend tells the animation which way the walker steps relative to its facing.
class EnemyRandomWalking : public MonoCached {
public:
    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kDepthLimit = 5.0f;

    float movementSpeed = 2.0f;
    float movementRadius = 3.0f;
    float movingTime = 2.0f;
    // Shortest and longest pause, seconds.
    glm::vec2 waitTime{0.5f, 1.5f};
    engine::Ref<Ragdoll> ragdoll;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> controller;

    [[nodiscard]] bool isMoving() const { return isMoving_; }
    [[nodiscard]] glm::vec3 startPlace() const { return startPlace_; }
    [[nodiscard]] glm::vec3 currentTargetPlace() const { return currentTargetPlace_; }
    // The blend the walker last aimed at: (vertical, horizontal).
    [[nodiscard]] glm::vec2 walkingBlend() const { return {verticalMoveValue_, horizontalMoveValue_}; }
    // The blend for a target at `alpha` degrees from the walker's forward, positive to the right.
    [[nodiscard]] static glm::vec2 BlendFor(float alpha);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CustomUpdate() override;

private:
    void StartMoving();
    void ChooseTarget();
    void PauseForAWhile();
    void WentLimp();
    void StoodUp();
    void Walk();
    void TurnTowardsPlayer();
    void UpdateWalkingBlend();
    [[nodiscard]] bool IsRagdollActive() const;
    [[nodiscard]] glm::vec3 FlatDirectionTo(glm::vec3 place) const;

    engine::Ref<IPlayerTarget> player_;
    engine::Ref<IRoutePoint> controlPoint_;
    glm::vec3 startPlace_{0.0f};
    glm::vec3 currentTargetPlace_{0.0f};
    bool isMoving_ = false;
    float moveTimer_ = 0.0f;
    float verticalMoveValue_ = 0.0f;
    float horizontalMoveValue_ = 0.0f;
};

} // namespace game
