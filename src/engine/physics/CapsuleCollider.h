#pragma once

#include "engine/data/EnumNames.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule along one local axis; `height` runs end to end, caps included (a height below twice
// the radius gives a sphere). The scale along the axis scales the height, the larger of the two
// other axes scales the radius.
class CapsuleCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

    [[nodiscard]] ColliderShape shape() const override;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::CapsuleDirection, {{engine::CapsuleDirection::X, "X"}, {engine::CapsuleDirection::Y, "Y"}, {engine::CapsuleDirection::Z, "Z"}});
