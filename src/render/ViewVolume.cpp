#include "render/ViewVolume.h"

namespace render {

ViewVolume::ViewVolume(const glm::mat4& viewProjection)
{
    // Rows of the matrix: clip-space x, y, z and w as linear forms of the world point, so
    // -w <= x <= w and the rest become w + x >= 0, w - x >= 0, ...
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(axis * 2)] = rows[3] + rows[axis];
        planes_[static_cast<std::size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
}

bool ViewVolume::Touches(const engine::Bounds& box) const
{
    const glm::vec3 centre = box.center();
    const glm::vec3 half = box.size() * 0.5f;
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal{plane};
        // The box's corner furthest along the plane's inside.
        const float reach = glm::dot(glm::abs(normal), half);
        if (glm::dot(normal, centre) + plane.w + reach < 0.0f)
            return false;
    }
    return true;
}

} // namespace render
