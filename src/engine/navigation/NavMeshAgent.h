#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshSurface;

// Walks its object over the navigation mesh to a destination. Agents move once per frame after
// the per-frame callbacks and frame waits (before animation), by speed × the frame's game time
// along the ground, so they stand still at time scale 0; the object's height follows the mesh.
// Speed is constant (no acceleration); the object turns about the vertical axis towards where
// it walks, at most angularSpeed degrees a second.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f; // degrees per second
    float stoppingDistance = 0.0f;
    bool updateRotation = true;
    int areaMask = NavMesh::kAllAreas;

    // Plans a path from the agent's position to the mesh point nearest `target`; a target that
    // cannot be reached is walked towards as far as the mesh allows (a partial path). False,
    // keeping the old path, when the agent or the target has no mesh nearby (logged once until
    // a destination is set again).
    bool SetDestination(Vector3 target);
    void ResetPath();
    // Puts the agent on the mesh point nearest `position` and clears its path.
    bool Warp(Vector3 position);

    [[nodiscard]] bool isStopped() const { return stopped_; }
    // A stopped agent keeps its path and resumes it when released.
    void SetStopped(bool stopped) { stopped_ = stopped; }

    // True from a successful SetDestination until the agent arrives or the path is reset.
    [[nodiscard]] bool hasPath() const { return hasPath_; }
    [[nodiscard]] Vector3 destination() const { return destination_; }
    [[nodiscard]] NavMeshPathStatus pathStatus() const { return pathStatus_; }
    [[nodiscard]] const std::vector<Vector3>& pathCorners() const { return corners_; }
    // The distance left along the path, measured along the ground; after arriving, what was
    // left within stoppingDistance.
    [[nodiscard]] float remainingDistance() const;
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    [[nodiscard]] Vector3 position() const;

    // Moves every enabled agent by `deltaTime` seconds (the engine calls it once per frame).
    static void MoveAll(float deltaTime);

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    void Move(float deltaTime);
    Vector3 Walk(Vector3 from, float distance);
    [[nodiscard]] bool PathIsStale() const;
    bool Plan(Vector3 target);
    void Arrive();
    void TurnTowards(Vector3 direction, float deltaTime);
    void ReportOnce(const char* problem);

    std::vector<Vector3> corners_;
    std::size_t nextCorner_ = 0;
    Vector3 destination_{0.0f};
    Vector3 velocity_{0.0f};
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::Invalid;
    Ref<NavMeshSurface> surface_;
    std::uint32_t surfaceVersion_ = 0;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool reported_ = false;
};

} // namespace engine
