/*
 * Turns triangle geometry into a Detour navigation mesh by way of Recast, then answers
 * nearest-point and path queries on it. Build derives voxel settings, runs the Recast stages,
 * rewrites the polygon areas and flags, and packs the result into one tile owned by the Detour
 * mesh. The flags written there are the bits that the query filters test, so both sides must keep
 * the same area numbering. Build reports failure with a null result and a problem text, while
 * queries report it with an empty optional or an Invalid path.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

namespace {

// Beyond this many voxels the build would take hundreds of megabytes; the voxel grows instead.
constexpr double kMaxVoxelColumns = 1024.0 * 1024.0;
// Detour holds at most six vertices per polygon, and dtCreateNavMeshData refuses a larger value.
constexpr int kMaxVertsPerPoly = 6;
// When a search runs out of nodes, Detour returns the best path found so far, which FindPath
// reports as Partial.
constexpr int kMaxSearchNodes = 4096;
// A longer corridor is cut after this many polygons. Its last polygon is then not the end polygon,
// so the path counts as Partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 512;

// Recast area ids: 0 is "nothing", so navigation area n is stored as n + 1.
unsigned char RecastArea(int area) { return area == NavMesh::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1); }

// Keeps just the latest error text from Recast, for BuildPolygons to add to its failure message;
// warnings and progress messages are dropped.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override
    {
        if (category == RC_LOG_ERROR)
            lastError.assign(message, static_cast<std::size_t>(std::max(0, length)));
    }
};

// The freeing function is a template argument, so the deleter has no state and each pointer type
// is tied to its matching Recast or Detour release call.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* pointer) const { Free(pointer); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using NavMeshPtr = std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>>;

// Polygon flags are 16 bits wide, with bit n set for area n, and a polygon passes if it shares a
// bit with the mask. Mask 5 accepts areas 0 and 2; kAllAreas (-1) becomes 0xFFFF.
dtQueryFilter FilterFor(int areaMask)
{
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    filter.setExcludeFlags(0);
    return filter;
}

struct Voxels {
    rcConfig config{};
    std::string warning;
};

// Settles the cell size first, because every voxel count below is derived from it.
Voxels Configure(const NavMeshGeometry& geometry, const NavMeshData::Settings& settings)
{
    Voxels voxels;
    rcConfig& config = voxels.config;
    rcCalcBounds(geometry.vertices().data(), static_cast<int>(geometry.vertices().size() / 3), config.bmin, config.bmax);
    float cell = std::max(settings.voxelSize, 0.01f);
    const double columns = (config.bmax[0] - config.bmin[0]) / cell * ((config.bmax[2] - config.bmin[2]) / cell);
    if (columns > kMaxVoxelColumns) {
        // The column count falls with the square of the cell size, hence the root. A field of 1024
        // by 1024 units at 0.5 has four times the limit, so the cell becomes 0.5 * 2 * 1.01 =
        // 1.01, about 1014 columns a side; the extra 1% keeps rounding from going over.
        cell *= static_cast<float>(std::sqrt(columns / kMaxVoxelColumns)) * 1.01f;
        voxels.warning = fmt::format("the area is too large for voxels of {}; built with voxels of {}", settings.voxelSize, cell);
    }
    config.cs = cell;
    config.ch = cell * 0.5f;
    config.walkableSlopeAngle = std::clamp(settings.agentMaxSlope, 0.0f, 89.0f);
    // Height and radius round up and climb rounds down, so the voxel agent is never more capable
    // than the real one. With cell 0.25 and voxel height 0.125, height 1.8 gives 15, climb 0.4
    // gives 3 and radius 0.6 gives 3. Recast needs a walkable height of at least 3.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.agentMaxClimb / config.ch)));
    config.walkableRadius = std::max(0, static_cast<int>(std::ceil(settings.agentRadius / config.cs)));
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Long border edges are split for better polygons, but on a wide field too many splits make
    // polygon building crawl: at most about 16 pieces per side of the field.
    config.maxEdgeLen = std::max({static_cast<int>(12.0f / config.cs), config.width / 16, config.height / 16, 1});
    config.maxSimplificationError = 1.3f;
    // Converts an area in square units to a number of cells: 2 at cell 0.25 is 2 / 0.0625 = 32.
    config.minRegionArea = static_cast<int>(std::ceil(settings.minRegionArea / (config.cs * config.cs)));
    config.mergeRegionArea = 400;
    config.maxVertsPerPoly = kMaxVertsPerPoly;
    // The two detail values are in world units, unlike the voxel counts above.
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    return voxels;
}

// The two results that outlive BuildPolygons; its voxel field and contours are freed when it
// returns.
struct Recast {
    PolyMeshPtr mesh{rcAllocPolyMesh()};
    DetailPtr detail{rcAllocPolyMeshDetail()};
};

// The Recast pipeline: voxelise, filter, erode by the agent radius, partition, trace contours,
// make polygons with height detail.
bool BuildPolygons(const NavMeshGeometry& geometry, const rcConfig& config, Recast& out, std::string& problem)
{
    RecastLog log;
    const float* vertices = geometry.vertices().data();
    const int vertexCount = static_cast<int>(geometry.vertices().size() / 3);
    const int* triangles = geometry.triangles().data();
    const int triangleCount = geometry.triangleCount();

    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount));
    for (int i = 0; i < triangleCount; ++i)
        areas[static_cast<std::size_t>(i)] = RecastArea(geometry.areas()[static_cast<std::size_t>(i)]);
    // Only clears triangles that are too steep and leaves the other area ids alone, so it has to
    // run after they are filled in. Cleared triangles are still voxelised and block as solid
    // ground.
    rcClearUnwalkableTriangles(&log, config.walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount, areas.data());

    HeightfieldPtr solid(rcAllocHeightfield());
    CompactPtr compact(rcAllocCompactHeightfield());
    ContoursPtr contours(rcAllocContourSet());
    // Captures the log by reference, so the message carries the latest error at the time of the
    // call.
    const auto fail = [&](std::string_view step) {
        problem = fmt::format("{} failed{}{}", step, log.lastError.empty() ? "" : ": ", log.lastError);
        return false;
    };
    if (!solid || !compact || !contours || !out.mesh || !out.detail)
        return fail("allocating the build");
    if (!rcCreateHeightfield(&log, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
        return fail("creating the voxel field");
    if (!rcRasterizeTriangles(&log, vertices, vertexCount, triangles, areas.data(), triangleCount, *solid, config.walkableClimb))
        return fail("voxelising the geometry");
    // This filter can make spans walkable again, so it runs before the two that take unwalkable
    // ledges and low gaps away; the other way round it could undo the ledge filter.
    rcFilterLowHangingWalkableObstacles(&log, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, config.walkableHeight, *solid);
    if (!rcBuildCompactHeightfield(&log, config.walkableHeight, config.walkableClimb, *solid, *compact))
        return fail("compacting the voxel field");
    // Pulls the walkable area back from walls and edges by the agent radius, so that paths can
    // treat the agent as a point. It must come before the regions are formed.
    if (!rcErodeWalkableArea(&log, config.walkableRadius, *compact))
        return fail("eroding by the agent radius");
    // rcBuildRegions works from the distance field, so the order of the two calls matters. The
    // border size is 0 because the whole mesh is a single tile.
    if (!rcBuildDistanceField(&log, *compact) || !rcBuildRegions(&log, *compact, 0, config.minRegionArea, config.mergeRegionArea))
        return fail("partitioning the walkable area");
    if (!rcBuildContours(&log, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return fail("tracing contours");
    if (!rcBuildPolyMesh(&log, *contours, config.maxVertsPerPoly, *out.mesh))
        return fail("making polygons");
    // Samples heights from the compact field again, which therefore has to live until this step.
    if (!rcBuildPolyMeshDetail(&log, *out.mesh, *compact, config.detailSampleDist, config.detailSampleMaxError, *out.detail))
        return fail("adding height detail");
    return true;
}

} // namespace

// The query points into the mesh. Members are destroyed in reverse order, so the query declared
// second goes first; keep this order.
struct NavMeshData::Impl {
    NavMeshPtr mesh{dtAllocNavMesh()};
    QueryPtr query{dtAllocNavMeshQuery()};
    int polygons = 0;
};

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry, const Settings& settings, std::string& problem, std::string& warning)
{
    const Voxels voxels = Configure(geometry, settings);
    warning = voxels.warning;
    const rcConfig& config = voxels.config;
    Recast recast;
    if (!BuildPolygons(geometry, config, recast, problem))
        return nullptr;
    rcPolyMesh& mesh = *recast.mesh;
    // Recast does not treat an empty result as an error, so it is caught here, where the message
    // can name the agent size.
    if (mesh.npolys == 0) {
        problem = fmt::format("no walkable area is wide and high enough for an agent of radius {} and height {}", settings.agentRadius, settings.agentHeight);
        return nullptr;
    }
    // Both loops start from the stored id, which is area + 1, so the flags must be made before the
    // ids are shifted. Jump is stored as 3 and gets flag 1 << 2 = 4, then area 2.
    for (int i = 0; i < mesh.npolys; ++i)
        mesh.flags[i] = static_cast<unsigned short>(1u << (mesh.areas[i] - 1));
    for (int i = 0; i < mesh.npolys; ++i)
        mesh.areas[i] = static_cast<unsigned char>(mesh.areas[i] - 1);

    // The pointers below borrow the arrays of `recast`; dtCreateNavMeshData copies them into its
    // own block, so `recast` need not outlive this function.
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = recast.detail->meshes;
    params.detailVerts = recast.detail->verts;
    params.detailVertsCount = recast.detail->nverts;
    params.detailTris = recast.detail->tris;
    params.detailTriCount = recast.detail->ntris;
    // Detour takes the agent's size in world units, not in the voxel counts of the config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        problem = fmt::format("the mesh of {} polygons and {} vertices cannot be packed for queries", mesh.npolys, mesh.nverts);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // DT_TILE_FREE_DATA hands the block to the mesh only when init succeeds. Up to then it belongs
    // to this function, so it is freed here on failure and must not be freed on the later returns.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        problem = "the mesh cannot be loaded for queries";
        return nullptr;
    }
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) {
        problem = "the mesh query cannot be set up";
        return nullptr;
    }
    impl->polygons = mesh.npolys;
    return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

int NavMeshData::polygonCount() const { return impl_->polygons; }

// The box selects polygons whose bounds overlap it, so the point found can lie further away than
// halfExtents. Callers that need a radius must compare the distance, as NavMesh::SamplePosition
// does.
std::optional<NavMeshHit> NavMeshData::FindNearest(Vector3 point, Vector3 halfExtents, int areaMask) const
{
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef polygon = 0;
    float nearest[3] = {};
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Finding nothing is a success with polygon 0 in Detour, so both tests are needed.
    if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, &filter, &polygon, nearest)) || polygon == 0)
        return std::nullopt;
    unsigned char area = 0;
    impl_->mesh->getPolyArea(polygon, &area);
    NavMeshHit hit;
    hit.position = Vector3(nearest[0], nearest[1], nearest[2]);
    hit.distance = glm::distance(point, hit.position);
    hit.mask = NavMesh::AreaMask(area);
    hit.hit = true;
    return hit;
}

// Snaps both ends to the mesh, searches for a corridor of polygons between them, then pulls a
// straight path through it. Each early return hands back a path with no corners and the status
// Invalid.
NavMeshPath NavMeshData::FindPath(Vector3 from, Vector3 to, int areaMask, Vector3 searchExtents) const
{
    NavMeshPath path;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float extents[3] = {searchExtents.x, searchExtents.y, searchExtents.z};
    const float fromPoint[3] = {from.x, from.y, from.z};
    const float toPoint[3] = {to.x, to.y, to.z};
    dtPolyRef startPolygon = 0;
    dtPolyRef endPolygon = 0;
    float start[3] = {};
    float end[3] = {};
    const dtNavMeshQuery& query = *impl_->query;
    if (dtStatusFailed(query.findNearestPoly(fromPoint, extents, &filter, &startPolygon, start)) || startPolygon == 0 ||
        dtStatusFailed(query.findNearestPoly(toPoint, extents, &filter, &endPolygon, end)) || endPolygon == 0)
        return path;

    dtPolyRef polygons[kMaxPathPolys];
    int polygonCount = 0;
    const dtStatus found = query.findPath(startPolygon, endPolygon, start, end, &filter, polygons, &polygonCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polygonCount == 0)
        return path;
    const bool reachesEnd = polygons[polygonCount - 1] == endPolygon && !dtStatusDetail(found, DT_PARTIAL_RESULT);
    // The corridor stops short of the target, so the end is moved to the closest point on its last
    // polygon before the corners are worked out.
    if (!reachesEnd)
        query.closestPointOnPoly(polygons[polygonCount - 1], end, end, nullptr);

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(start, end, polygons, polygonCount, corners, nullptr, nullptr, &cornerCount, kMaxCorners)) ||
        cornerCount == 0)
        return path;
    // Corners lie packed as three floats each, so corner 2 takes elements 6 to 8.
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    // Set last, so a status other than Invalid guarantees at least one corner; NavMeshAgent::Plan
    // depends on that.
    path.status = reachesEnd ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return path;
}

} // namespace engine
