#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box centred on `center` with edge lengths `size`, in the object's local space.
class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    [[nodiscard]] ColliderShape shape() const override;
};

} // namespace engine
