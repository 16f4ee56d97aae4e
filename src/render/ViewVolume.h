#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace render {

// The box a view-projection matrix sees (a camera's frustum or the sun's square), as six planes,
// for leaving out of a pass what cannot reach its picture. Conservative: a box that straddles a
// corner outside the volume may still count as in.
class ViewVolume {
public:
    explicit ViewVolume(const glm::mat4& viewProjection);

    // False only when the world box lies wholly outside one of the planes.
    [[nodiscard]] bool Touches(const engine::Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes_{}; // inside where dot(plane, (p, 1)) >= 0
};

} // namespace render
