/*
 * Registers the box's fields on top of the Collider ones and describes the box, unscaled, as a
 * ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider)
{
    type.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const { return {.kind = ColliderShapeKind::Box, .center = center, .size = size}; }

} // namespace engine
