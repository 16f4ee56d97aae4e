/*
 * Drives a navigation agent frame by frame over a small mesh and checks its route, speed, turning,
 * pausing and loss of path. The fixture builds the floor and wall first and creates the agent
 * afterwards, so a test can set a destination straight away. Time advances only through Frames,
 * and the expected numbers take a frame as 1/60 s. Walks to the end go through WalkUntilArrived,
 * which also checks after each frame that the agent is outside a given box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// Tests only the footprint: y is ignored, and a point exactly on the border counts as outside.
bool InsideBox(Vector3 p, Vector3 min, Vector3 max) { return p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z; }

// A 10 × 10 floor with a wall from the left edge to x = 2 across z = 0, and one agent.
class AgentOnFloor : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        GameObject& floor = GameObject::Create("Floor");
        surface = &floor.AddComponent<NavMeshSurface>();
        surface->agentRadius = 0.3f;
        surface->voxelSize = 0.1f;
        AddSource(floor, "Ground", {0, 0, 0}, {10, 0, 10}, NavMeshSourceShape::Quad, "Walkable");
        // Centred at x = -1.5 and 7 long, the wall covers x from -5 to 2 and z from -0.5 to 0.5;
        // the boxes passed to WalkUntilArrived repeat these numbers.
        AddSource(floor, "Wall", {-1.5f, 1, 0}, {7, 2, 1}, NavMeshSourceShape::Box, "Not Walkable");
        ASSERT_TRUE(surface->BuildNavMesh());

        GameObject& walker = GameObject::Create("Elemental");
        walker.transform().SetPosition({-3, 0, -3});
        agent = &walker.AddComponent<NavMeshAgent>();
        agent->speed = 2.0f;
    }

    static void AddSource(GameObject& parent, const char* name, Vector3 position, Vector3 size, NavMeshSourceShape shape, const char* area)
    {
        GameObject& object = GameObject::Create(name, &parent.transform());
        object.transform().SetLocalPosition(position);
        NavMeshSource& source = object.AddComponent<NavMeshSource>();
        source.shape = shape;
        source.size = size;
        source.area = area;
    }

    // Runs frames until the agent arrives (or `limit` frames); returns the frames it took.
    int WalkUntilArrived(int limit, Vector3 wallMin, Vector3 wallMax)
    {
        // Counting from 1 makes the result the number of frames run; limit + 1 means the agent
        // still had a path at the end. Arrival is read from hasPath() alone, so callers check the
        // final position themselves.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            EXPECT_FALSE(InsideBox(agent->position(), wallMin, wallMax)) << "frame " << frame;
            if (!agent->hasPath())
                return frame;
        }
        return limit + 1;
    }

    NavMeshSurface* surface = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(AgentOnFloor, AnAgentWalksRoundTheObstacleAtItsSpeedAndStopsAtItsDestination)
{
    ASSERT_TRUE(agent->SetDestination({-3, 0, 3}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    const float pathLength = agent->remainingDistance();
    EXPECT_GT(pathLength, 12.0f);

    Frames(1);
    EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 1e-3);
    EXPECT_NEAR(agent->remainingDistance(), pathLength - 2.0f / 60.0f, 1e-3);

    // A route of 13 at speed 2 takes 6.5 s, or 390 frames. The walk may use twice that before it
    // counts as stuck, and the 1 adds the frame already run above.
    const int expectedFrames = static_cast<int>(std::ceil(pathLength / 2.0f * 60.0f));
    const int frames = 1 + WalkUntilArrived(2 * expectedFrames, {-5, 0, -0.5f}, {2, 0, 0.5f});
    EXPECT_NEAR(frames, expectedFrames, 2);
    EXPECT_NEAR(glm::distance(agent->position(), Vector3(-3, 0, 3)), 0, 0.15);
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));

    const Vector3 rest = agent->position();
    Frames(30);
    EXPECT_EQ(agent->position(), rest);
}

TEST_F(AgentOnFloor, AnAgentTurnsTowardsWhereItWalksAtItsAngularSpeed)
{
    agent->angularSpeed = 90.0f;
    agent->transform().SetRotation(LookRotation({0, 0, -1}));
    ASSERT_TRUE(agent->SetDestination({4, 0, -3}));
    Frames(30);
    // Half a second at 90°/s: a quarter of the half turn from facing -z to facing +x.
    EXPECT_NEAR(Angle(agent->transform().rotation(), LookRotation({0, 0, -1})), 45.0f, 1.0f);
    // After 90 frames the agent could have turned 135°, more than the 90° needed, but has walked
    // only about 3 of its 7 units, so it is still heading for +x.
    Frames(60);
    EXPECT_NEAR(Angle(agent->transform().rotation(), LookRotation({1, 0, 0})), 0.0f, 1.0f);
}

TEST_F(AgentOnFloor, AnAgentStandsStillWhileGameTimeDoesAndWhileStopped)
{
    ASSERT_TRUE(agent->SetDestination({-3, 0, 3}));
    Frames(1);
    const Vector3 before = agent->position();

    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(agent->position(), before);
    EXPECT_TRUE(agent->hasPath());

    // Game time runs again before the agent is stopped, so from here only SetStopped can hold it
    // in place.
    Time::SetTimeScale(1.0f);
    agent->SetStopped(true);
    Frames(60);
    EXPECT_EQ(agent->position(), before);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));

    agent->SetStopped(false);
    Frames(1);
    EXPECT_NEAR(glm::distance(agent->position(), before), 2.0f / 60.0f, 1e-3);
}

TEST_F(AgentOnFloor, AnAgentStopsWithinItsStoppingDistance)
{
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->SetDestination({3, 0, -3}));
    WalkUntilArrived(600, {-5, 0, -0.5f}, {2, 0, 0.5f});
    EXPECT_FALSE(agent->hasPath());
    const Vector3 offset = agent->position() - Vector3(3, 0, -3);
    // Height is left out, since the mesh need not lie exactly at y = 0. One step is 2/60, about
    // 0.033, so the first position within 1.0 lies between 0.967 and 1.0.
    const float left = glm::length(Vector2(offset.x, offset.z));
    EXPECT_LE(left, 1.0f + 1e-3f);
    EXPECT_GT(left, 1.0f - 2.0f / 60.0f - 1e-3f);
    EXPECT_NEAR(agent->remainingDistance(), left, 1e-3);
}

TEST_F(AgentOnFloor, AnAgentPlansAgainWhenItsSurfaceIsRebuiltUnderIt)
{
    ASSERT_TRUE(agent->SetDestination({3, 0, -3}));
    Frames(30);
    // A building appears across the agent's straight way to its destination.
    AddSource(surface->gameObject(), "Building", {1.5f, 1, -3}, {1, 2, 3.5f}, NavMeshSourceShape::Box, "Not Walkable");
    // No new destination is set: the agent, by now near x = -2, must notice the rebuild itself.
    // The building leaves 0.25 to the floor's edge and 0.75 to the wall. With 0.3 of radius kept
    // on both sides only the second gap stays open, by 0.15, so a slightly deeper building would
    // close the way.
    ASSERT_TRUE(surface->BuildNavMesh());
    WalkUntilArrived(600, {1.0f, 0, -4.75f}, {2.0f, 0, -1.25f});
    EXPECT_NEAR(glm::distance(agent->position(), Vector3(3, 0, -3)), 0, 0.15);
}

TEST_F(AgentOnFloor, AnAgentWithNoMeshNearbyRefusesItsDestinationAndSaysSoOnce)
{
    agent->transform().SetPosition({50, 0, 50});
    // Clears earlier entries so that the count below covers just the two refused calls.
    Log::ClearRecent();
    EXPECT_FALSE(agent->SetDestination({0, 0, 3}));
    EXPECT_FALSE(agent->SetDestination({0, 0, 3}));
    EXPECT_FALSE(agent->hasPath());
    int lines = 0;
    for (const auto& entry : Log::Recent())
        lines += entry.message.find("'Elemental'") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);

    EXPECT_TRUE(agent->Warp({4, 0, 4}));
    EXPECT_TRUE(agent->SetDestination({0, 0, 3}));
}

TEST_F(AgentOnFloor, AnAgentWhoseSurfaceGoesAwayDropsItsPath)
{
    ASSERT_TRUE(agent->SetDestination({-3, 0, 3}));
    Frames(1);
    Destroy(&surface->gameObject());
    Frames(2);
    EXPECT_FALSE(agent->hasPath());
    const Vector3 rest = agent->position();
    Frames(10);
    EXPECT_EQ(agent->position(), rest);
    EXPECT_TRUE(Log::Contains(LogType::Warning, "'Elemental': lost its path"));
}

TEST_F(AgentOnFloor, ADisabledAgentForgetsItsPath)
{
    ASSERT_TRUE(agent->SetDestination({-3, 0, 3}));
    agent->gameObject().SetActive(false);
    // No frame runs in between, so switching the object off is enough to drop the path, and
    // switching it on doesn't bring it back.
    agent->gameObject().SetActive(true);
    EXPECT_FALSE(agent->hasPath());
    const Vector3 rest = agent->position();
    Frames(10);
    EXPECT_EQ(agent->position(), rest);
}

} // namespace
} // namespace engine::testing
