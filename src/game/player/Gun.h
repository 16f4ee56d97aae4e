#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Ray.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
} // namespace engine

namespace game {

// The base of every gun: its element, and its aim. The finger's ray finds what a single shot
// flies to; during a continuous attack the gun turns towards its aim, and its muzzle's ray finds
// the objects around the aimed point that the element acts on. The element guns override the
// three operations; the base does nothing with them.
class Gun : public engine::Behaviour {
public:
    struct AimHit {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        float distance = 0.0f;
        engine::Ref<engine::Collider> collider;
    };

    // Ends a continuous attack and returns to rest.
    virtual void ResetGun() {}
    // One frame of continuous attack.
    virtual void Fire() {}
    // One single shot towards a point.
    virtual void Shot(glm::vec3 /*toPosition*/) {}

    // The point under the finger: where the finger's ray meets the world, or maxRayDistance
    // along it when it meets nothing.
    [[nodiscard]] glm::vec3 InputRaycastHitPoint();
    // Turns the gun towards its aim for one frame of a continuous attack.
    void RotateGun();
    void ChangeControls(bool followMouseNow);
    // For the element guns: the muzzle's ray, then the colliders around the point it aims at.
    void SetUpRay();
    void TryCastRayToCacheHits();

    [[nodiscard]] engine::GameObject* Target() const { return target.Get(); }
    [[nodiscard]] const engine::Ray& ray() const { return ray_; }
    // What the last cast, the finger's or the muzzle's, met along ray(); empty when it met nothing.
    [[nodiscard]] const std::optional<AimHit>& hit() const { return hit_; }
    // Empty when the last muzzle cast found nothing; entries destroyed since read as empty.
    [[nodiscard]] const std::vector<engine::Ref<engine::Collider>>& hits() const { return hits_; }
    [[nodiscard]] glm::vec3 targetPosition() const { return targetPosition_; }

    // Data
    GunType gunType = GunType::FireGun;
    float maxRayDistance = 30.0f;
    float hitsSphereRadius = 2.0f;
    float targetDistance = 80.0f;
    engine::Ref<engine::GameObject> rayPlace;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> followMouseRayHelper;
    bool followMouse = true;

    // Drag mode keeps the aim inside this box at depth targetDistance.
    static constexpr float kDragLimitX = 40.0f;
    static constexpr float kDragLimitY = 20.0f;

protected:
    // The reset every element gun makes besides its own clean-up (its visual is its own): the
    // gun turns back to rest over kRestTurnSeconds and the target returns in front of it.
    void ResetToRest();

    static constexpr float kRestTurnSeconds = 0.5f;

private:
    [[nodiscard]] glm::vec3 FollowModeAim();
    [[nodiscard]] glm::vec3 DragModeAim();
    [[nodiscard]] engine::Ray FingerRay() const;
    // The first thing ray_ meets within maxRayDistance, if any.
    [[nodiscard]] std::optional<AimHit> CastRay() const;
    // The point the last cast aims at: its hit, or maxRayDistance along ray_ when it met nothing.
    [[nodiscard]] glm::vec3 AimedPoint() const;

    engine::Ray ray_;
    std::optional<AimHit> hit_;
    std::vector<engine::Ref<engine::Collider>> hits_;
    std::vector<engine::Collider*> overlapScratch_; // the sphere query's answer, kept for its capacity
    glm::vec3 targetPosition_{0.0f};
};

} // namespace game
