#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct ColliderRecord;
} // namespace detail

enum class ColliderShapeKind : std::uint8_t { Box, Sphere, Capsule };

// The volume a collider stands for, in its object's local space before scaling.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f}; // box: full edge lengths
    float radius = 0.0f;  // sphere and capsule
    float height = 0.0f;  // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 X, 1 Y, 2 Z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// A solid or trigger volume on an object. It belongs to the nearest enabled Rigidbody on its
// object or an ancestor and moves with it; without one it is static. The world picks up changes
// to its data (centre, size, trigger flag, the object's layer and scale) before the next physics
// step or query. A disabled or destroyed collider leaves the world at once and reports nothing
// more; data it cannot use (a negative size, NaN) is logged naming the object and the collider
// takes no part in physics until the data is fixed.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The body this collider moves with, or nullptr for a static collider.
    [[nodiscard]] virtual Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in contacts and queries.
    [[nodiscard]] bool inWorld() const;

    [[nodiscard]] virtual ColliderShape shape() const = 0;

    ~Collider() override;

protected:
    Collider() = default;
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend class detail::PhysicsWorld;
    detail::ColliderRecord* record_ = nullptr;
};

} // namespace engine
