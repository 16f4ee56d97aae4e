/*
 * Generates the vertices, normals, texture coordinates and triangles of the five primitive shapes,
 * and does the arithmetic on axis-aligned boxes. Mesh::Primitive has MeshBuilder build all the
 * shapes on its first call and then hands out references to them. Inside the builder, vertices go
 * in first and triangles refer to them by index, since winding is decided from stored positions
 * and normals. The box is measured last, once every vertex is there.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {

// Grows the box and never shrinks it. A default Bounds is a point at the origin, so growing from
// one keeps the origin inside; callers that want a tight box start from a real point.
void Bounds::Encapsulate(glm::vec3 point)
{
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other)
{
    // Two opposite corners are enough, because both boxes are axis-aligned.
    Encapsulate(other.min);
    Encapsulate(other.max);
}

// The result encloses the moved box, not the shape inside it, so it can be loose: a 1 x 1 x 1 box
// turned 45 degrees about Y gives about 1.41 x 1 x 1.41. There is no divide by w, so the matrix
// has to be affine.
Bounds Bounds::Transformed(const glm::mat4& matrix) const
{
    Bounds result;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks min or max on one axis: corner 5 is binary 101, which gives
        // max.x, min.y, max.z.
        const glm::vec3 point{(corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z};
        const glm::vec3 placed = glm::vec3(matrix * glm::vec4(point, 1.0f));
        // Starts from the first placed corner; otherwise the default box would pull the origin
        // into the result.
        if (corner == 0)
            result = Bounds{placed, placed};
        result.Encapsulate(placed);
    }
    return result;
}

// Builds the primitives. Triangles are given in any order and wound outwards here, from the
// normals of their corners, so each shape's code only has to say which corners belong together.
class MeshBuilder {
public:
    static constexpr int kSegments = 24; // around the Y axis
    // Keep this even: AddRoundedBody needs ring kRings / 2 to lie exactly on the equator, where a
    // capsule is pulled apart.
    static constexpr int kRings = 16;    // from pole to pole

    static Mesh Build(PrimitiveShape shape)
    {
        MeshBuilder builder;
        switch (shape) {
        case PrimitiveShape::Box: builder.AddBox(glm::vec3(0.5f)); break;
        case PrimitiveShape::Sphere: builder.AddRoundedBody(0.5f, 0.0f); break;
        case PrimitiveShape::Capsule: builder.AddRoundedBody(0.5f, 0.5f); break;
        case PrimitiveShape::Cylinder: builder.AddCylinder(0.5f, 1.0f); break;
        // The half extents of 5 along Z and X make the plane 10 x 10.
        case PrimitiveShape::Plane: builder.AddFace({0, 1, 0}, {0, 0, 5}, {5, 0, 0}, {0, 0, 0}); break;
        }
        // Reads the first vertex, so the shape must have added at least one by now.
        builder.FinishBounds();
        // A member of a local is not moved implicitly on return; without std::move the vectors
        // would be copied.
        return std::move(builder.mesh_);
    }

private:
    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
    {
        mesh_.positions_.push_back(position);
        mesh_.normals_.push_back(normal);
        mesh_.uvs_.push_back(uv);
        return static_cast<std::uint32_t>(mesh_.positions_.size() - 1);
    }

    // The three vertices must already be stored. The cross product gives the side the triangle
    // faces; if that opposes the sum of the corner normals, swapping two corners turns it round.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const auto& p = mesh_.positions_;
        const glm::vec3 facing = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The squared length of the cross product is four times the squared area, so this drops
        // triangles that have collapsed to a line or point.
        if (glm::dot(facing, facing) < 1e-12f)
            return; // the point where a ring closes onto a pole
        const glm::vec3 outward = mesh_.normals_[a] + mesh_.normals_[b] + mesh_.normals_[c];
        if (glm::dot(facing, outward) < 0.0f)
            std::swap(b, c);
        mesh_.indices_.insert(mesh_.indices_.end(), {a, b, c});
    }

    // A flat rectangle centred at `centre + normal side`, spanning ±u and ±v.
    void AddFace(glm::vec3 normal, glm::vec3 u, glm::vec3 v, glm::vec3 centre)
    {
        const std::uint32_t a = AddVertex(centre - u - v, normal, {0, 0});
        const std::uint32_t b = AddVertex(centre + u - v, normal, {1, 0});
        const std::uint32_t c = AddVertex(centre + u + v, normal, {1, 1});
        const std::uint32_t d = AddVertex(centre - u + v, normal, {0, 1});
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    // Each of the six faces gets four vertices of its own, 24 in all, because corners shared
    // between faces could not hold a separate flat normal for each.
    void AddBox(glm::vec3 half)
    {
        const std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {1.0f, -1.0f}) {
                const glm::vec3 normal = axes[static_cast<std::size_t>(axis)] * side;
                // The other two axes span the face: for axis 0 (X), u runs along Y and v along Z.
                // They stay the same for both sides, and AddTriangle corrects the winding.
                const glm::vec3 u = axes[static_cast<std::size_t>((axis + 1) % 3)] * half[(axis + 1) % 3];
                const glm::vec3 v = axes[static_cast<std::size_t>((axis + 2) % 3)] * half[(axis + 2) % 3];
                AddFace(normal, u, v, normal * half[axis]);
            }
    }

    // A ring of kSegments + 1 vertices (the seam repeated for texture coordinates).
    std::uint32_t AddRing(float radius, float y, glm::vec3 (*normalAt)(float angle, float latitude), float latitude, float v)
    {
        const std::uint32_t first = static_cast<std::uint32_t>(mesh_.positions_.size());
        // Runs to kSegments inclusive: the last vertex repeats the first position but has texture
        // coordinate 1 instead of 0, so the texture does not run backwards across the seam.
        for (int j = 0; j <= kSegments; ++j) {
            const float angle = 2.0f * kPi * static_cast<float>(j) / kSegments;
            const glm::vec3 position{radius * std::cos(angle), y, radius * std::sin(angle)};
            AddVertex(position, normalAt(angle, latitude), {static_cast<float>(j) / kSegments, v});
        }
        return first;
    }

    // Both arguments are first indices returned by AddRing. Each of the 24 quads becomes two
    // triangles; where one ring sits on a pole, one of the two collapses and AddTriangle drops it.
    void JoinRings(std::uint32_t upper, std::uint32_t lower)
    {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j) {
            AddTriangle(upper + j, upper + j + 1, lower + j);
            AddTriangle(upper + j + 1, lower + j + 1, lower + j);
        }
    }

    // A unit vector from the centre of the sphere. Pulling the halves apart does not change it, so
    // at latitude 0 it is horizontal and meets a capsule's straight wall smoothly.
    static glm::vec3 RoundNormal(float angle, float latitude)
    {
        return {std::cos(latitude) * std::cos(angle), std::sin(latitude), std::cos(latitude) * std::sin(angle)};
    }
    // The unused latitude keeps the signature that AddRing takes as a function pointer.
    static glm::vec3 SideNormal(float angle, float) { return {std::cos(angle), 0.0f, std::sin(angle)}; }
    static glm::vec3 UpNormal(float, float) { return {0, 1, 0}; }
    static glm::vec3 DownNormal(float, float) { return {0, -1, 0}; }

    // A sphere of `radius`, split at the equator and pulled apart by 2 * halfStraight (a capsule).
    void AddRoundedBody(float radius, float halfStraight)
    {
        std::vector<std::uint32_t> rings;
        const int half = kRings / 2;
        for (int i = 0; i <= kRings; ++i) {
            // Goes from +90 degrees at ring 0 through 0 at ring 8 to -90 at ring 16.
            const float latitude = kPi * 0.5f - kPi * static_cast<float>(i) / kRings;
            const float offset = i < half ? halfStraight : (i > half ? -halfStraight : 0.0f);
            const float v = 1.0f - static_cast<float>(i) / kRings;
            // A capsule has two equator rings, one for each half, and joining them makes the
            // straight wall. With radius 0.5 and halfStraight 0.5 the poles lie at y = 1 and y =
            // -1.
            if (i == half && halfStraight > 0.0f) {
                rings.push_back(AddRing(radius, halfStraight, RoundNormal, latitude, v));
                rings.push_back(AddRing(radius, -halfStraight, RoundNormal, latitude, v));
                continue;
            }
            rings.push_back(AddRing(radius * std::cos(latitude), radius * std::sin(latitude) + offset, RoundNormal, latitude, v));
        }
        for (std::size_t i = 0; i + 1 < rings.size(); ++i)
            JoinRings(rings[i], rings[i + 1]);
    }

    void AddCap(float radius, float y, glm::vec3 (*normalAt)(float, float))
    {
        const std::uint32_t centre = AddVertex({0, y, 0}, normalAt(0, 0), {0.5f, 0.5f});
        // The rim is added again rather than shared with the cylinder's side, since its normals
        // point along Y and keep the edge sharp.
        const std::uint32_t ring = AddRing(radius, y, normalAt, 0, 0);
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j)
            AddTriangle(centre, ring + j, ring + j + 1);
    }

    void AddCylinder(float radius, float halfHeight)
    {
        // C++ does not fix which AddRing runs first. Either order works, because each call returns
        // the start of its own ring.
        JoinRings(AddRing(radius, halfHeight, SideNormal, 0, 1), AddRing(radius, -halfHeight, SideNormal, 0, 0));
        AddCap(radius, halfHeight, UpNormal);
        AddCap(radius, -halfHeight, DownNormal);
    }

    void FinishBounds()
    {
        mesh_.bounds_ = Bounds{mesh_.positions_.front(), mesh_.positions_.front()};
        for (const glm::vec3& position : mesh_.positions_)
            mesh_.bounds_.Encapsulate(position);
    }

    Mesh mesh_;
};

const Mesh& Mesh::Primitive(PrimitiveShape shape)
{
    // The order must match the values of PrimitiveShape, which index this array.
    static const std::array<Mesh, 5> primitives{MeshBuilder::Build(PrimitiveShape::Box), MeshBuilder::Build(PrimitiveShape::Sphere),
                                                MeshBuilder::Build(PrimitiveShape::Capsule), MeshBuilder::Build(PrimitiveShape::Cylinder),
                                                MeshBuilder::Build(PrimitiveShape::Plane)};
    const auto index = static_cast<std::size_t>(shape);
    // A value outside the enum draws as a box; a negative one becomes a huge index in the cast and
    // ends up here too.
    return index < primitives.size() ? primitives[index] : primitives[0];
}

} // namespace engine
