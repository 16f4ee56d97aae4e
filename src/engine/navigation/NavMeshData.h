#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshGeometry;

// One built navigation mesh with its query object. Internal to the navigation module: surfaces
// own it, NavMesh and agents query it. The Recast and Detour types stay in the .cpp.
class NavMeshData {
public:
    struct Settings {
        float agentRadius = 0.5f;
        float agentHeight = 2.0f;
        float agentMaxClimb = 0.4f;
        float agentMaxSlope = 45.0f; // degrees
        float voxelSize = 0.15f;
        float minRegionArea = 2.0f; // square units: smaller islands are dropped
    };

    // Builds from world-space geometry. Nothing, with `problem` saying why, when no polygon
    // can be made (nothing walkable, nothing wide enough for the agent, a build failure);
    // `warning` tells of a setting that had to be changed.
    [[nodiscard]] static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const Settings& settings, std::string& problem,
                                                            std::string& warning);
    ~NavMeshData();

    [[nodiscard]] int polygonCount() const;
    [[nodiscard]] std::optional<NavMeshHit> FindNearest(Vector3 point, Vector3 halfExtents, int areaMask) const;
    [[nodiscard]] NavMeshPath FindPath(Vector3 from, Vector3 to, int areaMask, Vector3 searchExtents) const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
