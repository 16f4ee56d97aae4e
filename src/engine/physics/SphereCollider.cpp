#include "engine/physics/SphereCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider)
{
    type.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const
{
    ColliderShape shape;
    shape.kind = ColliderShapeKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

} // namespace engine
