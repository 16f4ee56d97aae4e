/*
 * Registers the capsule's fields on top of the Collider ones and describes it as a ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(CapsuleCollider)
{
    type.Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const
{
    // The enum's values serve as the axis index, so Y gives 1.
    return {.kind = ColliderShapeKind::Capsule, .center = center, .radius = radius, .height = height, .axis = static_cast<int>(direction)};
}

} // namespace engine
