/*
 * Keeps the list of enabled surfaces and builds each one's mesh from the sources below it and the
 * optional provider. Enabling only marks a build as due; the first data() call carries it out,
 * while BuildNavMesh builds at once. Each change to what a surface offers raises meshVersion_,
 * which is how users of an older mesh find out.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_COMPONENT(NavMeshSurface)
{
    type.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Field("voxelSize", &NavMeshSurface::voxelSize)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea)
        .Field("buildOnEnable", &NavMeshSurface::buildOnEnable);
}

namespace {

// Enabled() hands out this very list, so enabling or disabling a surface during a loop over it
// invalidates the loop's iterators.
std::vector<NavMeshSurface*>& EnabledSurfaces()
{
    static std::vector<NavMeshSurface*> surfaces;
    return surfaces;
}

NavMeshSurface::GeometryProvider& Provider()
{
    static NavMeshSurface::GeometryProvider provider;
    return provider;
}

// Counts by area alone and ignores slope, so a build can still find nothing to walk on after this
// check passes.
int WalkableTriangles(const NavMeshGeometry& geometry)
{
    return static_cast<int>(std::count_if(geometry.areas().begin(), geometry.areas().end(), [](int area) { return area != NavMesh::kNotWalkable; }));
}

} // namespace

// Defined here, where NavMeshData is a complete type, as the unique_ptr member needs for its
// deletion.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::SetGeometryProvider(GeometryProvider provider) { Provider() = std::move(provider); }

const std::vector<NavMeshSurface*>& NavMeshSurface::Enabled() { return EnabledSurfaces(); }

bool NavMeshSurface::BuildNavMesh()
{
    // Cleared before the work starts, so a build that fails is not repeated at every data() call.
    buildPending_ = false;
    ++meshVersion_;
    data_.reset();

    NavMeshGeometry geometry;
    for (const NavMeshSource* source : gameObject().GetComponentsInChildren<NavMeshSource>())
        if (source->enabled())
            source->AddTo(geometry);
    if (Provider())
        Provider()(gameObject(), geometry);
    if (geometry.rejectedCount() > 0)
        Log::Warning("NavMeshSurface '{}': {} triangles with broken corners or areas left out", gameObject().name(), geometry.rejectedCount());
    if (WalkableTriangles(geometry) == 0) {
        Log::Warning("NavMeshSurface '{}': nothing walkable under it ({} triangles gathered); its navigation mesh is empty", gameObject().name(),
                     geometry.triangleCount());
        return false;
    }

    // Filled by position and all floats: a changed order in Settings would still compile and mix
    // up the values.
    const NavMeshData::Settings settings{agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, voxelSize, minRegionArea};
    std::string problem;
    std::string warning;
    data_ = NavMeshData::Build(geometry, settings, problem, warning);
    if (!warning.empty())
        Log::Warning("NavMeshSurface '{}': {}", gameObject().name(), warning);
    if (!data_)
        Log::Warning("NavMeshSurface '{}': {}; its navigation mesh is empty", gameObject().name(), problem);
    return data_ != nullptr;
}

void NavMeshSurface::RemoveData()
{
    data_.reset();
    buildPending_ = false;
    ++meshVersion_;
}

int NavMeshSurface::polygonCount() const { return data_ ? data_->polygonCount() : 0; }

const NavMeshData* NavMeshSurface::data()
{
    if (buildPending_)
        BuildNavMesh();
    return data_.get();
}

void NavMeshSurface::EngineEnable()
{
    EnabledSurfaces().push_back(this);
    ++meshVersion_;
    // A mesh kept from an earlier enable is used again; one that was removed or failed to build
    // becomes due once more.
    if (buildOnEnable && !data_)
        buildPending_ = true;
}

// Leaves data_ in place, so only the list entry and a build still due are dropped.
void NavMeshSurface::EngineDisable()
{
    std::erase(EnabledSurfaces(), this);
    ++meshVersion_;
    buildPending_ = false;
}

} // namespace engine
