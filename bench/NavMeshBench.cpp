/*
 * Times the navigation mesh on a generated city: building it, moving points onto it, walking
 * agents over it and planning a path. The benchmarks share BuildCity, which resets the engine and
 * lays out the scene but leaves the mesh to its callers. The rebuild benchmark times that step;
 * the others call BuildNavMesh before their loops. Fixed seeds repeat the same random points from
 * run to run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

constexpr float kCellSpacing = 4.0f;

// A city of side × side cells on one ground, each cell with a building that agents walk round.
NavMeshSurface& BuildCity(int side)
{
    Engine::Reset();
    GameObject& city = GameObject::Create("City");
    NavMeshSurface& surface = city.AddComponent<NavMeshSurface>();
    surface.agentRadius = 0.3f;
    surface.buildOnEnable = false;
    const float extent = side * kCellSpacing;
    GameObject& ground = GameObject::Create("Ground", &city.transform());
    // Centres the ground under the grid. For side 10 the extent is 40 and the centre 18, halfway
    // between the first building at 0 and the last at 36.
    ground.transform().SetLocalPosition({extent * 0.5f - kCellSpacing * 0.5f, 0, extent * 0.5f - kCellSpacing * 0.5f});
    NavMeshSource& groundSource = ground.AddComponent<NavMeshSource>();
    groundSource.shape = NavMeshSourceShape::Quad;
    groundSource.size = {extent, 0, extent};
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            GameObject& building = GameObject::Create("Building", &city.transform());
            building.transform().SetLocalPosition({i * kCellSpacing, 1, j * kCellSpacing});
            NavMeshSource& source = building.AddComponent<NavMeshSource>();
            // Buildings 1.5 wide at a spacing of 4 leave gaps of 2.5, or 1.9 once the agent radius
            // of 0.3 is taken off both sides.
            source.size = {1.5f, 2, 1.5f};
            source.area = "Not Walkable";
        }
    return surface;
}

// The rebuild the city does after every building, for growing city sizes.
void BM_NavMeshRebuildCity(benchmark::State& state)
{
    NavMeshSurface& surface = BuildCity(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.BuildNavMesh());
    state.counters["polygons"] = surface.polygonCount();
    Engine::Reset();
}
BENCHMARK(BM_NavMeshRebuildCity)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// An elemental's walk target: a point near a building moved onto the mesh within 1000 units.
void BM_NavMeshSamplePosition(benchmark::State& state)
{
    NavMeshSurface& surface = BuildCity(10);
    surface.BuildNavMesh();
    Random::InitState(7);
    const int walkable = NavMesh::AreaMask(NavMesh::GetAreaFromName("Walkable"));
    NavMeshHit hit;
    for (auto _ : state) {
        // 36 is the position of the last building in a city of side 10 (9 × 4), so points may also
        // fall inside buildings.
        const Vector3 point(Random::Range(0.0f, 36.0f), 0.0f, Random::Range(0.0f, 36.0f));
        benchmark::DoNotOptimize(NavMesh::SamplePosition(point, hit, 1000.0f, walkable));
    }
    Engine::Reset();
}
BENCHMARK(BM_NavMeshSamplePosition);

// One frame of the most elementals a city holds (50), all walking.
void BM_NavMeshAgentsFrame(benchmark::State& state)
{
    NavMeshSurface& surface = BuildCity(10);
    surface.BuildNavMesh();
    Random::InitState(11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        GameObject& elemental = GameObject::Create("Elemental");
        // Ten agents to a row, each offset by half a cell from the buildings: agent 13 gets x = 3
        // × 4 + 2 = 14 and z = 1 × 4 + 2 = 6.
        elemental.transform().SetPosition({(i % 10) * kCellSpacing + 2, 0, (i / 10) * kCellSpacing + 2});
        agents.push_back(&elemental.AddComponent<NavMeshAgent>());
    }
    for (auto _ : state) {
        // Agents without a path get a new destination while the clock is stopped, so the figure
        // covers moving and not planning.
        state.PauseTiming();
        for (NavMeshAgent* agent : agents)
            if (!agent->hasPath())
                agent->SetDestination({Random::Range(0.0f, 36.0f), 0, Random::Range(0.0f, 36.0f)});
        state.ResumeTiming();
        NavMeshAgent::MoveAll(1.0f / 60.0f);
    }
    Engine::Reset();
}
BENCHMARK(BM_NavMeshAgentsFrame)->Unit(benchmark::kMicrosecond);

// Planning one elemental's walk across the city.
void BM_NavMeshAgentSetDestination(benchmark::State& state)
{
    NavMeshSurface& surface = BuildCity(10);
    surface.BuildNavMesh();
    GameObject& elemental = GameObject::Create("Elemental");
    elemental.transform().SetPosition({2, 0, 2});
    NavMeshAgent& agent = elemental.AddComponent<NavMeshAgent>();
    // Plans the same diagonal walk each time, 32 units along both axes, between two points that
    // lie in gaps.
    for (auto _ : state)
        benchmark::DoNotOptimize(agent.SetDestination({34, 0, 34}));
    Engine::Reset();
}
BENCHMARK(BM_NavMeshAgentSetDestination)->Unit(benchmark::kMicrosecond);

} // namespace
