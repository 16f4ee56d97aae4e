#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };

// The closest thing a ray met. The pointer lives for the current call chain only; keep a
// Ref<Collider> to hold on to it.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // unit, away from the surface hit
    float distance = 0.0f;
    Collider* collider = nullptr;

    [[nodiscard]] Rigidbody* rigidbody() const;
    [[nodiscard]] Transform* transform() const;
};

// The physics world as game code sees it: one world holds the bodies of every loaded scene (the
// active one and the objects that survive loads), stepped once per fixed step of the frame loop
// with gravity (0, -9.81, 0), never at time scale 0. Queries see every transform written so far,
// including writes made earlier in the same frame. Layer masks have bit N set for layer N.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest collider on the ray within maxDistance; triggers count unless told otherwise.
    // A zero or non-finite direction hits nothing.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = Layers::kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = Layers::kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere, each once, in creation order.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                                              std::uint32_t layerMask = Layers::kDefaultQueryMask,
                                                              QueryTriggers triggers = QueryTriggers::Collide);
    // The same into `results`, cleared first; returns how many. A caller that keeps the vector
    // queries every frame without allocating.
    static int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                             std::uint32_t layerMask = Layers::kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::Collide);

    // The collision matrix: colliders on layers that ignore each other neither touch nor report.
    // It is a setting of the game, not of a scene: it survives scene loads and engine resets.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);

    [[nodiscard]] static glm::vec3 gravity();

    // What the world holds right now (for tests and the developer overlay).
    struct Census {
        int bodies = 0;
        int colliders = 0;
        int joints = 0;
        int contacts = 0; // pairs of colliders touching or overlapping
    };
    [[nodiscard]] static Census Count();

private:
    friend class Engine;
    // Steps the world by fixedDeltaTime; before any physics object has made the world there is
    // nothing to step. The engine calls it once per fixed step, after the fixed updates.
    static void StepWorld();
};

} // namespace engine
