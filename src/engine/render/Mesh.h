#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/EnumNames.h"

namespace engine {

// The procedural shapes every mesh is made of: box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder of radius 0.5 and height 2 along Y,
// plane 10 x 10 in XZ facing +Y. All are centred on the origin.
enum class PrimitiveShape { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4 };

// An axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    [[nodiscard]] glm::vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] glm::vec3 size() const { return max - min; }
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
    // The box around this one's eight corners carried through `matrix`.
    [[nodiscard]] Bounds Transformed(const glm::mat4& matrix) const;
};

// Triangle geometry. Triangles wind so that cross(b - a, c - a) points along the outward normal.
class Mesh {
public:
    // Generated once and kept for the run.
    [[nodiscard]] static const Mesh& Primitive(PrimitiveShape shape);

    [[nodiscard]] const std::vector<glm::vec3>& positions() const { return positions_; }
    [[nodiscard]] const std::vector<glm::vec3>& normals() const { return normals_; }
    [[nodiscard]] const std::vector<glm::vec2>& uvs() const { return uvs_; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return indices_; }
    [[nodiscard]] const Bounds& bounds() const { return bounds_; }

private:
    friend class MeshBuilder;

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveShape, {{engine::PrimitiveShape::Box, "Box"},
                                           {engine::PrimitiveShape::Sphere, "Sphere"},
                                           {engine::PrimitiveShape::Capsule, "Capsule"},
                                           {engine::PrimitiveShape::Cylinder, "Cylinder"},
                                           {engine::PrimitiveShape::Plane, "Plane"}});
