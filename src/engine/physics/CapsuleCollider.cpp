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
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = static_cast<int>(direction);
    return shape;
}

} // namespace engine
