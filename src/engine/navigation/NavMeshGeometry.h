#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Math.h"

namespace engine {

// The triangles a navigation surface is built from, in world space, each with the navigation
// area it belongs to (NavMesh::GetAreaFromName). A triangle faces the side from which a, b, c
// run counter-clockwise, i.e. along (b - a) × (c - a); only the upward-facing side of a
// gentle enough slope can be walked on, every triangle blocks the space it occupies.
class NavMeshGeometry {
public:
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area);
    // A box of `size` centred at `center` in the space `localToWorld` maps to the world.
    void AddBox(const glm::mat4& localToWorld, Vector3 center, Vector3 size, int area);
    // A flat rectangle in the local XZ plane, facing local +Y; size.x along X, size.y along Z.
    void AddQuad(const glm::mat4& localToWorld, Vector3 center, Vector2 size, int area);

    [[nodiscard]] int triangleCount() const { return static_cast<int>(areas_.size()); }
    [[nodiscard]] bool empty() const { return areas_.empty(); }
    // Triangles left out because a corner was not a finite point or the area was not a valid index.
    [[nodiscard]] int rejectedCount() const { return rejected_; }

    // Flat arrays for the mesh builder: x, y, z per vertex; three vertex indices per triangle.
    [[nodiscard]] const std::vector<float>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
    [[nodiscard]] const std::vector<int>& areas() const { return areas_; }

private:
    // Adds a, b, c facing along `outward` (any vector on the outer side).
    void AddFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, int area);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<int> areas_;
    int rejected_ = 0;
};

} // namespace engine
