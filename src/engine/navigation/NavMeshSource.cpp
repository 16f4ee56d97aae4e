/*
 * Registers the component's fields and turns its shape into triangles: AddTo resolves the area
 * name, takes the object's current world matrix and lets NavMeshGeometry do the rest.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"
#include "engine/data/TypeRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/scene/GameObject.h"

ENGINE_ENUM_NAMES(engine::NavMeshSourceShape, {{engine::NavMeshSourceShape::Box, "Box"}, {engine::NavMeshSourceShape::Quad, "Quad"}});

namespace engine {

ENGINE_COMPONENT(NavMeshSource)
{
    type.Field("shape", &NavMeshSource::shape).Field("center", &NavMeshSource::center).Field("size", &NavMeshSource::size).Field("area", &NavMeshSource::area);
}

void NavMeshSource::AddTo(NavMeshGeometry& geometry) const
{
    const int areaIndex = NavMesh::GetAreaFromName(area);
    // Stopping here gives one warning that names the object; a negative index passed on would
    // instead have AddTriangle reject a box's twelve triangles one by one.
    if (areaIndex < 0) {
        Log::Warning("NavMeshSource on '{}': unknown navigation area '{}'; left out of the navigation mesh", gameObject().name(), area);
        return;
    }
    const glm::mat4 localToWorld = transform().localToWorldMatrix();
    if (shape == NavMeshSourceShape::Quad)
        geometry.AddQuad(localToWorld, center, Vector2(size.x, size.z), areaIndex);
    else
        geometry.AddBox(localToWorld, center, size, areaIndex);
}

} // namespace engine
