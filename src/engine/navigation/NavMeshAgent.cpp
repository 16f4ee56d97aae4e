/*
 * Moves agents along corner paths planned on the meshes of the enabled surfaces. Planning stores
 * the corners together with the surface and mesh version they came from; each MoveAll then steps
 * the agents registered while enabled, replanning first if that surface is gone or its mesh has
 * changed. A step spends a distance budget on the remaining corners, sets position and velocity,
 * turns the object and finally tests for arrival.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_COMPONENT(NavMeshAgent)
{
    type.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("areaMask", &NavMeshAgent::areaMask);
}

namespace {

// How far around the agent and its destination the mesh is searched.
constexpr Vector3 kSearchExtents{2.0f, 4.0f, 2.0f};
constexpr float kTurnEpsilon = 1e-4f;
constexpr float kSamePointDistance = 1e-3f;

float HorizontalDistance(Vector3 a, Vector3 b) { return glm::length(Vector2(b.x - a.x, b.z - a.z)); }

std::vector<NavMeshAgent*>& EnabledAgents()
{
    static std::vector<NavMeshAgent*> agents;
    return agents;
}

} // namespace

void NavMeshAgent::MoveAll(float deltaTime)
{
    // The negated test also turns away NaN; Move divides by this value to get the velocity.
    if (!(deltaTime > 0.0f))
        return;
    std::vector<NavMeshAgent*>& agents = EnabledAgents();
    for (std::size_t i = 0; i < agents.size(); ++i)
        agents[i]->Move(deltaTime);
}

Vector3 NavMeshAgent::position() const { return transform().position(); }

bool NavMeshAgent::SetDestination(Vector3 target)
{
    // Plan writes to the members only once it has a path, so a failure leaves the old path and
    // destination_ still matching each other.
    if (!Plan(target)) {
        ReportOnce("no path: the agent or its destination has no navigation mesh nearby");
        return false;
    }
    destination_ = target;
    reported_ = false;
    return true;
}

// Takes the first enabled surface that yields a path, even a partial one; later surfaces are then
// not asked.
bool NavMeshAgent::Plan(Vector3 target)
{
    const Vector3 from = position();
    const std::vector<NavMeshSurface*>& surfaces = NavMeshSurface::Enabled();
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        NavMeshSurface* surface = surfaces[i];
        const NavMeshData* data = surface->data();
        if (data == nullptr)
            continue;
        NavMeshPath path = data->FindPath(from, target, areaMask, kSearchExtents);
        if (path.status == NavMeshPathStatus::Invalid)
            continue;
        // FindPath gives a status other than Invalid only with at least one corner, which the
        // front() below relies on.
        corners_ = std::move(path.corners);
        // The path starts at the mesh point under the agent; walking to it would only be a hop.
        nextCorner_ = HorizontalDistance(from, corners_.front()) < kSamePointDistance ? 1 : 0;
        pathStatus_ = path.status;
        surface_ = surface;
        surfaceVersion_ = surface->meshVersion();
        hasPath_ = true;
        return true;
    }
    return false;
}

void NavMeshAgent::ResetPath()
{
    corners_.clear();
    nextCorner_ = 0;
    hasPath_ = false;
    pathStatus_ = NavMeshPathStatus::Invalid;
    velocity_ = Vector3(0.0f);
}

// Compares the hits of all enabled surfaces, unlike Plan; best.distance starts at infinity, so the
// first hit is taken. On failure both position and path stay as they were.
bool NavMeshAgent::Warp(Vector3 target)
{
    NavMeshHit best;
    const std::vector<NavMeshSurface*>& surfaces = NavMeshSurface::Enabled();
    for (std::size_t i = 0; i < surfaces.size(); ++i)
        if (const NavMeshData* data = surfaces[i]->data())
            if (const auto hit = data->FindNearest(target, kSearchExtents, areaMask); hit && hit->distance < best.distance)
                best = *hit;
    if (!best.hit) {
        ReportOnce("cannot be placed: no navigation mesh near the point");
        return false;
    }
    ResetPath();
    transform().SetPosition(best.position);
    return true;
}

float NavMeshAgent::remainingDistance() const
{
    if (nextCorner_ >= corners_.size())
        return 0.0f;
    // With the agent at x = 1 and corners left at (3,0,0) and (3,0,4), this gives 2 + 4 = 6.
    float distance = HorizontalDistance(position(), corners_[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < corners_.size(); ++i)
        distance += HorizontalDistance(corners_[i - 1], corners_[i]);
    return distance;
}

bool NavMeshAgent::PathIsStale() const
{
    const NavMeshSurface* surface = surface_.Get();
    return surface == nullptr || surface->meshVersion() != surfaceVersion_;
}

void NavMeshAgent::Move(float deltaTime)
{
    if (!hasPath_)
        return;
    // Comes before the stopped test, so a waiting agent's path is renewed too. Dropping the path
    // on failure keeps the agent from planning again every frame.
    if (PathIsStale() && !Plan(destination_)) {
        ReportOnce("lost its path: the navigation mesh under it changed and no new path was found");
        ResetPath();
        return;
    }
    if (stopped_) {
        velocity_ = Vector3(0.0f);
        return;
    }
    const Vector3 start = position();
    const Vector3 at = Walk(start, speed * deltaTime);
    transform().SetPosition(at);
    velocity_ = (at - start) / deltaTime;
    if (updateRotation)
        TurnTowards(nextCorner_ < corners_.size() ? corners_[nextCorner_] - at : at - start, deltaTime);
    // Tested after the step, so an agent already within stoppingDistance still moves once before
    // it arrives.
    if (nextCorner_ >= corners_.size() || remainingDistance() <= stoppingDistance)
        Arrive();
}

// Distances are measured along the ground: the height follows the path, so a path that starts
// a little above or below the agent costs it no time.
Vector3 NavMeshAgent::Walk(Vector3 at, float budget)
{
    // A budget of 5 with corners 3 and then 4 away reaches the first, then goes 2/4 of the way to
    // the second, height included. The division is reached only when toCorner exceeds a positive
    // budget, so it is never by zero.
    while (budget > 0.0f && nextCorner_ < corners_.size()) {
        const Vector3 corner = corners_[nextCorner_];
        const float toCorner = HorizontalDistance(at, corner);
        if (toCorner <= budget) {
            at = corner;
            budget -= toCorner;
            ++nextCorner_;
        } else {
            at += (corner - at) * (budget / toCorner);
            budget = 0.0f;
        }
    }
    return at;
}

void NavMeshAgent::TurnTowards(Vector3 direction, float deltaTime)
{
    direction.y = 0.0f;
    // A nearly vertical or zero direction has no heading, and normalising a zero vector would give
    // NaN.
    if (glm::length(direction) < kTurnEpsilon)
        return;
    const Quaternion wanted = LookRotation(glm::normalize(direction));
    transform().SetRotation(RotateTowards(transform().rotation(), wanted, angularSpeed * deltaTime));
}

// Keeps the corners and status, unlike ResetPath, so they can still be read after arrival.
void NavMeshAgent::Arrive()
{
    hasPath_ = false;
    velocity_ = Vector3(0.0f);
}

// One flag covers every problem: after a failed SetDestination, a failed Warp logs nothing until a
// destination is accepted.
void NavMeshAgent::ReportOnce(const char* problem)
{
    if (reported_)
        return;
    reported_ = true;
    Log::Warning("NavMeshAgent on '{}': {}", gameObject().name(), problem);
}

void NavMeshAgent::EngineEnable() { EnabledAgents().push_back(this); }

void NavMeshAgent::EngineDisable()
{
    std::erase(EnabledAgents(), this);
    ResetPath();
}

} // namespace engine
