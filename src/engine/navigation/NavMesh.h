#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The nearest point of a navigation mesh to a query point.
struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0; // the area mask of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// A path over the mesh as the corners an agent walks through, first the start, last the end.
// A partial path ends at the reachable point nearest to the requested end.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

// Queries over the navigation meshes of every enabled NavMeshSurface.
//
// Areas are small indices with names; an area mask has bit (1 << area) set for each area a
// query may use. "Not Walkable" geometry is never part of a mesh: it only blocks. Points on a
// mesh lie up to one voxel height (half the surface's voxel size) above the geometry.
class NavMesh {
public:
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;
    static constexpr int kJump = 2;
    static constexpr int kAreaCount = 16;
    static constexpr int kAllAreas = -1;

    // "Walkable" 0, "Not Walkable" 1, "Jump" 2; -1 for any other name.
    [[nodiscard]] static int GetAreaFromName(std::string_view name);
    // 1 << area, or 0 (matches nothing) for an area that does not exist.
    [[nodiscard]] static int AreaMask(int area);

    // The point of the meshes nearest to `point`, within `maxDistance`, on a polygon whose area
    // is in `areaMask`. False, with hit.hit false, when there is none (no mesh, an empty mesh,
    // everything too far, a distance that is not a positive number).
    static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask);

    // A path between the mesh points nearest to `from` and `to` (each searched within a few
    // units); false with an Invalid path when either has no mesh nearby.
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
};

} // namespace engine
