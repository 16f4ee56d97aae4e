/*
 * Moves the object with a coroutine that Update starts for one route at a time. nextRouteAllowed_
 * is the handshake between the two: the coroutine clears it when it begins and sets it on its last
 * line, so the following Update starts the next route. Progress along the curve lives in tParam_,
 * which has to be back at zero before another route begins.
 */
#include "game/player/BezierFollower.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(BezierFollower) { type.Field("routes", &BezierFollower::routes); }

namespace {

glm::vec2 CubicBezier(const glm::vec2 (&p)[BezierFollower::kControlPointsPerRoute], float t)
{
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 0
    // the result is p[0], at t = 1 it is p[3].
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

} // namespace

void BezierFollower::Start()
{
    for (int route = 0; route < static_cast<int>(routes.size()); ++route)
        if (!IsUsable(route))
            engine::Log::Error("BezierFollower '{}': route {} is missing or has fewer than four control points; it is skipped",
                               gameObject().name(), route);
    Restart();
}

void BezierFollower::OnEnable() { Restart(); }

void BezierFollower::OnDisable()
{
    // A route left half-way starts from the beginning when the follower is enabled again,
    // never twice at once.
    nextRouteAllowed_ = false;
    StopAllSequences();
}

void BezierFollower::Restart()
{
    routeToGo_ = 0;
    tParam_ = 0.0f;
    speedModifier = 1.0f;
    nextRouteAllowed_ = true;
}

// `route` must be a valid index into routes, as it is used unchecked.
bool BezierFollower::IsUsable(int route) const
{
    const engine::GameObject* object = routes[static_cast<std::size_t>(route)].Get();
    return object != nullptr && object->transform().childCount() >= kControlPointsPerRoute;
}

void BezierFollower::Update()
{
    if (!nextRouteAllowed_ || routes.empty())
        return;
    StartSequence(GoByTheRoute(routeToGo_));
}

engine::Sequence BezierFollower::GoByTheRoute(int route)
{
    nextRouteAllowed_ = false;
    if (IsUsable(route)) {
        const engine::Transform& curve = routes[static_cast<std::size_t>(route)]->transform();
        glm::vec2 p[kControlPointsPerRoute];
        for (int i = 0; i < kControlPointsPerRoute; ++i) {
            // Read once as the route starts, so control points that move later do not bend the
            // curve under way.
            const glm::vec3 point = curve.GetChild(i)->position();
            p[i] = {point.x, point.y};
        }
        while (tParam_ < 1.0f) {
            // At speedModifier 1 a route takes about a second whatever its length; at 0.5 it takes
            // about two.
            tParam_ += engine::Time::deltaTime() * speedModifier;
            objectPosition_ = CubicBezier(p, tParam_);
            transform().SetPosition({objectPosition_.x, objectPosition_.y, 0.0f});
            co_await engine::Wait::EndOfFrame();
        }
    }
    // Wraps round: with three routes, route 2 leads to (2 + 1) % 3 = 0. An unusable route comes
    // straight here without waiting for a frame.
    routeToGo_ = (route + 1) % static_cast<int>(routes.size());
    tParam_ = 0.0f;
    nextRouteAllowed_ = true;
}

} // namespace game
