/*
 * Checks mesh building and the queries on it: areas, nearest-point sampling, paths, rebuilds and
 * unusable input. One fixture loads a floor with a wall from JSON and builds it, so its tests
 * start with a ready mesh; the other makes surfaces by hand, some with nothing to walk on. Queries
 * are static calls that name no surface, so their answers depend on the surfaces present in the
 * running test. Walkable edges are expected the agent's radius inside the real ones, with some
 * slack for voxel rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// A 10 × 10 floor centred on the origin with a wall across it, from the left edge to x = 2:
// going from one side of the wall to the other means walking round its right end.
constexpr const char* kFloorWithWall = R"({"objects": [
    {"name": "Floor", "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "voxelSize": 0.1}],
     "children": [
        {"name": "Ground", "components": [{"type": "NavMeshSource", "shape": "Quad", "size": [10, 0, 10]}]},
        {"name": "Wall", "position": [-1.5, 1, 0], "components": [{"type": "NavMeshSource", "size": [7, 2, 1], "area": "Not Walkable"}]}
     ]}
]})";

bool InsideWall(Vector3 p) { return p.x > -5.0f && p.x < 2.0f && std::fabs(p.z) < 0.5f; }

class NavigationFloor : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AddScene("Floor", kFloorWithWall);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Floor"));
        // Floor is the scene's only root object, so index 0 finds it; another root placed before
        // it in the JSON would break this.
        surface = SceneManager::GetActiveScene().GetRootGameObjects()[0]->GetComponent<NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        ASSERT_TRUE(surface->BuildNavMesh());
    }

    NavMeshSurface* surface = nullptr;
};

TEST_F(NavigationFloor, AreasAreFoundByNameAndMaskedByBit)
{
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(NavMesh::GetAreaFromName("walkable"), -1);
    EXPECT_EQ(NavMesh::AreaMask(0), 1);
    EXPECT_EQ(NavMesh::AreaMask(2), 4);
    // An index out of range gives an empty mask, so the -1 that GetAreaFromName returns for an
    // unknown name can be passed on and matches nothing.
    EXPECT_EQ(NavMesh::AreaMask(-1), 0);
    EXPECT_EQ(NavMesh::AreaMask(NavMesh::kAreaCount), 0);
}

TEST_F(NavigationFloor, SamplingFindsTheNearestWalkablePointWithinTheDistance)
{
    const int walkable = NavMesh::AreaMask(NavMesh::GetAreaFromName("Walkable"));
    NavMeshHit hit;

    // The distance is measured in three dimensions: the point hangs 5 above the floor, so the hit
    // is 5 away although x and z stay the same.
    ASSERT_TRUE(NavMesh::SamplePosition({1, 5, 3}, hit, 1000, walkable));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 1, 0.05);
    EXPECT_NEAR(hit.position.y, 0, 0.1);
    EXPECT_NEAR(hit.position.z, 3, 0.05);
    EXPECT_NEAR(hit.distance, 5, 0.1);
    EXPECT_EQ(hit.mask, walkable);

    // Far off the floor: the edge, kept the agent's radius inside.
    ASSERT_TRUE(NavMesh::SamplePosition({20, 0, 0}, hit, 1000, walkable));
    EXPECT_NEAR(hit.position.x, 4.7, 0.15);
    EXPECT_NEAR(hit.distance, 15.3, 0.15);
    // The edge at 4.7 is 15.3 away, beyond the limit of 10. The same hit object held a success
    // before, so a failed query must also reset its flag.
    EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, hit, 10, walkable));
    EXPECT_FALSE(hit.hit);

    // Inside the wall: pushed out beside it.
    ASSERT_TRUE(NavMesh::SamplePosition({-1.5f, 0, 0.1f}, hit, 1000, walkable));
    // The wall's side is at 0.5 and the radius adds 0.3, which makes 0.8; 0.75 allows half a voxel
    // of rounding.
    EXPECT_GE(std::fabs(hit.position.z), 0.75f);

    EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 3}, hit, 1000, NavMesh::kAllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 3}, hit, 1000, NavMesh::AreaMask(NavMesh::kJump)));
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 3}, hit, 1000, NavMesh::AreaMask(-1)));
    // A zero distance finds nothing even though this point lies over the floor, and a NaN
    // coordinate is refused.
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 3}, hit, 0, walkable));
    EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 3}, hit, 1000, walkable));
}

TEST_F(NavigationFloor, APathGoesRoundTheObstacle)
{
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -3}, {-3, 0, 3}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), Vector3(-3, 0, -3)), 0, 0.15);
    EXPECT_NEAR(glm::distance(path.corners.back(), Vector3(-3, 0, 3)), 0, 0.15);

    float length = 0;
    bool passesRightEnd = false;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const Vector3 a = path.corners[i - 1];
        const Vector3 b = path.corners[i];
        length += glm::distance(a, b);
        passesRightEnd = passesRightEnd || a.x > 2.0f;
        // Corners outside the wall don't prove that the line between them is, so each segment is
        // sampled at 101 points; on a segment 6 long they lie 0.06 apart.
        for (int step = 0; step <= 100; ++step)
            EXPECT_FALSE(InsideWall(glm::mix(a, b, step / 100.0f))) << "segment " << i;
    }
    EXPECT_TRUE(passesRightEnd);
    // Straight through would be 6; round the end is at least 2 × √(5.3² + 3²).
    EXPECT_GT(length, 12.0f);
}

TEST_F(NavigationFloor, AnUnreachableEndGivesAPartialPathToTheNearestReachablePoint)
{
    // The island covers x from 28 to 32, and nothing spans the gap from the floor's edge at 5. It
    // is parented to the surface so that the rebuild takes it in. The partial path should then end
    // near 5 - 0.3 = 4.7.
    GameObject& island = GameObject::Create("Island", &surface->transform());
    island.transform().SetLocalPosition({30, 0, 0});
    island.AddComponent<NavMeshSource>().shape = NavMeshSourceShape::Quad;
    island.GetComponent<NavMeshSource>()->size = {4, 0, 4};
    ASSERT_TRUE(surface->BuildNavMesh());

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 3}, {30, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 5.0f);
    EXPECT_GT(path.corners.back().x, 4.0f);
}

TEST_F(NavigationFloor, ARebuildTakesInWhatChangedUnderTheSurface)
{
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 1000, NavMesh::kAllAreas));
    EXPECT_NEAR(glm::distance(hit.position, Vector3(3, 0, 3)), 0, 0.1);

    GameObject& building = GameObject::Create("Building", &surface->transform());
    building.transform().SetLocalPosition({3, 1, 3});
    NavMeshSource& block = building.AddComponent<NavMeshSource>();
    block.size = {2, 2, 2};
    block.area = "Not Walkable";
    const auto before = surface->meshVersion();
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_NE(surface->meshVersion(), before);

    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 1000, NavMesh::kAllAreas));
    // The sampled point is the centre of a block reaching 1 to each side. With the radius, the
    // nearest free point is 1.3 away along x or z, hence the larger of the two; 1.25 allows for
    // voxel rounding.
    EXPECT_GE(std::max(std::fabs(hit.position.x - 3), std::fabs(hit.position.z - 3)), 1.25f);
}

TEST_F(NavigationFloor, SourcesAreTakenInTheirWorldPose)
{
    GameObject& raft = GameObject::Create("Raft", &surface->transform());
    raft.transform().SetLocalPosition({100, 2, 0});
    raft.transform().SetLocalRotation(Euler({0, 45, 0}));
    raft.transform().SetLocalScale({2, 1, 2});
    GameObject& deck = GameObject::Create("Deck", &raft.transform());
    NavMeshSource& source = deck.AddComponent<NavMeshSource>();
    source.shape = NavMeshSourceShape::Quad;
    source.size = {10, 0, 10};
    ASSERT_TRUE(surface->BuildNavMesh());

    NavMeshHit hit;
    // A 20 × 20 deck turned 45°: its corner lies 14 along the world x axis, its side's middle 10.
    ASSERT_TRUE(NavMesh::SamplePosition({113, 2, 0}, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_NEAR(hit.position.y, 2, 0.1);
    // The offset (7, 7.5) from the centre is (7 + 7.5) / √2 ≈ 10.25 along the normal of the turned
    // side, 0.55 past the walkable limit of 9.7. On an unturned deck the point would be walkable,
    // so this fails if the rotation is ignored.
    EXPECT_FALSE(NavMesh::SamplePosition({107, 2, 7.5f}, hit, 0.3f, NavMesh::kAllAreas));
}

class NavigationBadData : public EngineFixture {
protected:
    void TearDown() override
    {
        // The provider is static and would outlive the test, so later surfaces would be built with
        // it if it stayed set.
        NavMeshSurface::SetGeometryProvider(nullptr);
        EngineFixture::TearDown();
    }

    // Makes a surface whose parts all sit at its origin, with the default shape, radius and voxel
    // size. The mesh is not built here; tests do that or leave it to a query.
    static NavMeshSurface& SurfaceWith(const char* name, std::initializer_list<std::pair<Vector3, const char*>> boxes)
    {
        GameObject& object = GameObject::Create(name);
        NavMeshSurface& surface = object.AddComponent<NavMeshSurface>();
        for (const auto& [size, area] : boxes) {
            NavMeshSource& source = GameObject::Create("Part", &object.transform()).AddComponent<NavMeshSource>();
            source.size = size;
            source.area = area;
        }
        return surface;
    }
};

TEST_F(NavigationBadData, ASurfaceWithNothingWalkableBuildsAnEmptyMeshAndSaysWhich)
{
    NavMeshSurface& nothing = SurfaceWith("EmptyCity", {});
    NavMeshSurface& blocked = SurfaceWith("BlockedCity", {{{4, 1, 4}, "Not Walkable"}});
    // The 0.4 square is walkable, but nothing is left of it once the agent's radius is taken off
    // each side.
    NavMeshSurface& narrow = SurfaceWith("NarrowCity", {{{0.4f, 0.1f, 0.4f}, "Walkable"}});
    NavMeshSurface& misspelt = SurfaceWith("MisspeltCity", {{{4, 1, 4}, "Walkabel"}});
    for (NavMeshSurface* surface : {&nothing, &blocked, &narrow, &misspelt}) {
        EXPECT_FALSE(surface->BuildNavMesh());
        EXPECT_FALSE(surface->hasData());
        EXPECT_EQ(surface->polygonCount(), 0);
        EXPECT_TRUE(Log::Contains(LogType::Warning, "'" + surface->gameObject().name() + "'")) << surface->gameObject().name();
    }
    // An unknown area name does not fall back to walkable, and the warning must quote the name as
    // well as the surface.
    EXPECT_TRUE(Log::Contains(LogType::Warning, "'Walkabel'"));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1000, NavMesh::kAllAreas));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST_F(NavigationBadData, TheGeometryProviderAddsTrianglesAndBrokenOnesAreLeftOut)
{
    NavMeshSurface::SetGeometryProvider([](const GameObject& surfaceObject, NavMeshGeometry& geometry) {
        if (surfaceObject.name() != "Provided")
            return;
        geometry.AddQuad(glm::mat4(1.0f), {0, 0, 0}, {6, 6}, NavMesh::kWalkable);
        geometry.AddTriangle({NAN, 0, 0}, {1, 0, 0}, {0, 0, 1}, NavMesh::kWalkable);
        // This triangle faces up and has finite corners, so only its area index 99 can get it left
        // out; together with the NaN one above it makes the 2 in the warning.
        geometry.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 99);
    });
    NavMeshSurface& surface = SurfaceWith("Provided", {});
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_GT(surface.polygonCount(), 0);
    EXPECT_TRUE(Log::Contains(LogType::Warning, "'Provided': 2 triangles"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({1, 1, 1}, hit, 2, NavMesh::kAllAreas));
}

TEST_F(NavigationBadData, AHugeAreaIsBuiltWithCoarserVoxelsInsteadOfExhaustingMemory)
{
    // At 0.1 per voxel a 5000 × 5000 floor would need 50,000 × 50,000 columns, 2.5 billion of
    // them. The search distance of 5 below leaves room for coarser voxels.
    NavMeshSurface& surface = SurfaceWith("Continent", {{{5000, 0.2f, 5000}, "Walkable"}});
    ASSERT_TRUE(surface.BuildNavMesh());
    EXPECT_TRUE(Log::Contains(LogType::Warning, "too large for voxels"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({1000, 0, -1000}, hit, 5, NavMesh::kAllAreas));
}

TEST_F(NavigationBadData, ABuildOnEnableHappensAtTheFirstQueryAndADisabledSurfaceAnswersNothing)
{
    NavMeshSurface& surface = SurfaceWith("Lazy", {{{6, 0.2f, 6}, "Walkable"}});
    // BuildNavMesh is not called in this test: the first query has to build the mesh itself.
    EXPECT_FALSE(surface.hasData());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 1, 0}, hit, 2, NavMesh::kAllAreas));
    EXPECT_TRUE(surface.hasData());
    surface.SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 2, NavMesh::kAllAreas));
}

} // namespace
} // namespace engine::testing
