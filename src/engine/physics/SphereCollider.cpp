/*
 * Registers the sphere's centre and radius along with the inherited collider fields, and describes
 * it as an unscaled local shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider)
{
    type.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const { return {.kind = ColliderShapeKind::Sphere, .center = center, .radius = radius}; }

} // namespace engine
