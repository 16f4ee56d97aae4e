#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class NavMeshData;
class NavMeshGeometry;

// A navigation mesh built at run time from the geometry under this object: every active
// NavMeshSource on it or its descendants, plus whatever the geometry provider adds (the
// physics or render module can hand over colliders or meshes there). While enabled, its mesh
// answers NavMesh queries and carries agents.
//
// With buildOnEnable the mesh is built the first time it is needed after the surface is
// enabled; BuildNavMesh rebuilds it at once, e.g. after the scene changed. Agents walking on
// the old mesh plan again on the new one.
class NavMeshSurface final : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f; // degrees
    float voxelSize = 0.15f;     // the build's resolution along the ground
    float minRegionArea = 2.0f;  // walkable islands smaller than this (square units) are dropped
    bool buildOnEnable = true;

    // Adds world-space triangles for the surface whose object is given.
    using GeometryProvider = std::function<void(const GameObject& surfaceObject, NavMeshGeometry& geometry)>;
    static void SetGeometryProvider(GeometryProvider provider);

    NavMeshSurface();
    ~NavMeshSurface() override;

    // Gathers the geometry and builds. With nothing walkable the mesh is empty, which is
    // logged with the object's name; queries then find nothing on this surface.
    bool BuildNavMesh();
    void RemoveData();
    [[nodiscard]] bool hasData() const { return data_ != nullptr; }
    [[nodiscard]] int polygonCount() const;
    // Changes whenever the mesh this surface offers changes (built, removed, enabled,
    // disabled); agents compare it to notice that their path may be stale.
    [[nodiscard]] std::uint32_t meshVersion() const { return meshVersion_; }

    // The enabled surfaces, in the order they were enabled.
    [[nodiscard]] static const std::vector<NavMeshSurface*>& Enabled();
    // The surface's mesh, built first if a build on enable is due; nullptr when empty.
    [[nodiscard]] const NavMeshData* data();

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    std::unique_ptr<NavMeshData> data_;
    std::uint32_t meshVersion_ = 0;
    bool buildPending_ = false;
};

} // namespace engine
