#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshGeometry;

enum class NavMeshSourceShape { Box, Quad };

// Geometry for the navigation surface above it in the hierarchy: a box, or a flat rectangle
// in the object's local XZ plane facing local +Y, in the object's world pose. Its area names a
// navigation area: "Walkable" ground, or "Not Walkable" for obstacles that only block.
class NavMeshSource final : public Component {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f}; // a quad uses x and z
    std::string area = "Walkable";

    // Adds this source's triangles; an unknown area name is logged with the object's name and
    // the source is left out.
    void AddTo(NavMeshGeometry& geometry) const;
};

} // namespace engine
