#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere in the object's local space; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    [[nodiscard]] ColliderShape shape() const override;
};

} // namespace engine
