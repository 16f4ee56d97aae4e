#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> kAreaNames = {"Walkable", "Not Walkable", "Jump"};

// How far from a path's ends the mesh is searched: a little around, more above and below.
constexpr Vector3 kPathSearchExtents{2.0f, 4.0f, 2.0f};

} // namespace

int NavMesh::GetAreaFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kAreaNames.size(); ++i)
        if (kAreaNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

int NavMesh::AreaMask(int area) { return area >= 0 && area < kAreaCount ? 1 << area : 0; }

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask)
{
    hit = NavMeshHit{};
    if (!(maxDistance > 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return false;
    const Vector3 extents(std::min(maxDistance, 1e6f));
    // By index: a build started by a query logs, and a log listener may enable a surface.
    for (std::size_t i = 0; i < NavMeshSurface::Enabled().size(); ++i) {
        const NavMeshData* data = NavMeshSurface::Enabled()[i]->data();
        if (data == nullptr)
            continue;
        const auto nearest = data->FindNearest(point, extents, areaMask);
        if (nearest && nearest->distance <= maxDistance && nearest->distance < hit.distance)
            hit = *nearest;
    }
    return hit.hit;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path)
{
    path = NavMeshPath{};
    for (std::size_t i = 0; i < NavMeshSurface::Enabled().size(); ++i) {
        const NavMeshData* data = NavMeshSurface::Enabled()[i]->data();
        if (data == nullptr)
            continue;
        path = data->FindPath(from, to, areaMask, kPathSearchExtents);
        if (path.status != NavMeshPathStatus::Invalid)
            return true;
    }
    return false;
}

} // namespace engine
