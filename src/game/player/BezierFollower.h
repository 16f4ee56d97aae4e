#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class GameObject;
}

namespace game {

// Moves its object along cubic Bezier routes in the x-y plane (z = 0), one route after the
// other and round again. Each route is an object whose first four children are the curve's
// control points.
class BezierFollower : public engine::Behaviour {
public:
    static constexpr int kControlPointsPerRoute = 4;

    std::vector<engine::Ref<engine::GameObject>> routes;
    // Back to 1 whenever the follower starts or is enabled; others may change it meanwhile.
    float speedModifier = 1.0f;

    [[nodiscard]] int routeToGo() const { return routeToGo_; }
    [[nodiscard]] float tParam() const { return tParam_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Restart();
    [[nodiscard]] bool IsUsable(int route) const;
    engine::Sequence GoByTheRoute(int route);

    int routeToGo_ = 0;
    float tParam_ = 0.0f;
    glm::vec2 objectPosition_{0.0f};
    bool nextRouteAllowed_ = false;
};

} // namespace game
