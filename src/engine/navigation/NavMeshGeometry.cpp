/*
 * Turns boxes, flat rectangles and single triangles into the flat world-space arrays a mesh
 * builder reads. The box and quad methods transform their corners, split each face into two
 * triangles and pass them through AddFacing, which settles the winding, to AddTriangle, the one
 * place that writes the arrays. Triangles share no vertices, so each accepted one adds three
 * vertices, three indices and one area.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <cmath>

#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Apply(const glm::mat4& matrix, Vector3 point) { return Vector3(matrix * glm::vec4(point, 1.0f)); }
Vector3 ApplyToDirection(const glm::mat4& matrix, Vector3 direction) { return Vector3(matrix * glm::vec4(direction, 0.0f)); }

} // namespace

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area)
{
    // Checked before anything is written, so a rejected triangle leaves the three arrays in step.
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c) || area < 0 || area >= NavMesh::kAreaCount) {
        ++rejected_;
        return;
    }
    // Three floats make a vertex: with two triangles stored there are 18 floats, so the next
    // corners get indices 6, 7 and 8.
    const int first = static_cast<int>(vertices_.size() / 3);
    for (const Vector3& v : {a, b, c}) {
        vertices_.push_back(v.x);
        vertices_.push_back(v.y);
        vertices_.push_back(v.z);
    }
    triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
    areas_.push_back(area);
}

void NavMeshGeometry::AddFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, int area)
{
    // A mirroring transform turns the winding over; the outward vector says which way is out.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
        std::swap(b, c);
    AddTriangle(a, b, c, area);
}

void NavMeshGeometry::AddBox(const glm::mat4& localToWorld, Vector3 center, Vector3 size, int area)
{
    const Vector3 half = glm::abs(size) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            Vector3 corners[4];
            for (int i = 0; i < 4; ++i) {
                Vector3 local(0.0f);
                local[axis] = side * half[axis];
                // The corners go round the face as (-,-), (+,-), (+,+), (-,+), so 0-1-2 and 0-2-3
                // cover it without overlap.
                local[u] = (i == 1 || i == 2 ? 1.0f : -1.0f) * half[u];
                local[v] = (i >= 2 ? 1.0f : -1.0f) * half[v];
                corners[i] = Apply(localToWorld, center + local);
            }
            Vector3 normal(0.0f);
            normal[axis] = side;
            // Left unnormalised, because AddFacing uses only the sign of the dot product.
            const Vector3 outward = ApplyToDirection(localToWorld, normal);
            AddFacing(corners[0], corners[1], corners[2], outward, area);
            AddFacing(corners[0], corners[2], corners[3], outward, area);
        }
    }
}

void NavMeshGeometry::AddQuad(const glm::mat4& localToWorld, Vector3 center, Vector2 size, int area)
{
    const Vector2 half = glm::abs(size) * 0.5f;
    const Vector3 corners[4] = {
        Apply(localToWorld, center + Vector3(-half.x, 0, -half.y)),
        Apply(localToWorld, center + Vector3(half.x, 0, -half.y)),
        Apply(localToWorld, center + Vector3(half.x, 0, half.y)),
        Apply(localToWorld, center + Vector3(-half.x, 0, half.y)),
    };
    const Vector3 up = ApplyToDirection(localToWorld, Vector3(0, 1, 0));
    // Without mirroring these corners give a normal along -Y (X × Z = -Y), so AddFacing swaps both
    // triangles to face up.
    AddFacing(corners[0], corners[1], corners[2], up, area);
    AddFacing(corners[0], corners[2], corners[3], up, area);
}

} // namespace engine
