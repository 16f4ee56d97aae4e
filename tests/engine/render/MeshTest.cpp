/*
 * Checks the built-in primitive meshes for size, centring, matching array lengths, unit normals
 * and outward winding. A single parameterised test runs once for each shape and expected size
 * listed at the end.
 */
#include <gtest/gtest.h>

#include "engine/data/EnumNames.h"
#include "engine/render/Mesh.h"

namespace engine::testing {
namespace {

struct ShapeCase {
    PrimitiveShape shape;
    glm::vec3 size;

    // GoogleTest finds this by argument lookup and prints the shape's name in place of raw bytes.
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << EnumName(c.shape); }
};

class MeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshTest, EveryPrimitiveHasItsUsualSizeAndIsWoundOutwardsWithUnitNormals)
{
    const Mesh& mesh = Mesh::Primitive(GetParam().shape);
    const glm::vec3 size = mesh.bounds().size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
    EXPECT_NEAR(glm::length(mesh.bounds().center()), 0.0f, 1e-3f);

    ASSERT_FALSE(mesh.indices().empty());
    // These checks stop the test on failure because the loop below reads indices in threes and
    // uses one index for both positions and normals.
    ASSERT_EQ(mesh.indices().size() % 3, 0u);
    ASSERT_EQ(mesh.normals().size(), mesh.positions().size());
    ASSERT_EQ(mesh.uvs().size(), mesh.positions().size());
    for (const glm::vec3& normal : mesh.normals())
        ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);

    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
        const std::uint32_t a = mesh.indices()[i], b = mesh.indices()[i + 1], c = mesh.indices()[i + 2];
        ASSERT_LT(std::max({a, b, c}), p.size());
        // The cross product of two edges points to the side the triangle faces. With a = (0,0,0),
        // b = (0,0,1) and c = (1,0,0) it is (0,1,0), facing up. A triangle with no area gives zero
        // and fails too.
        const glm::vec3 facing = glm::cross(p[b] - p[a], p[c] - p[a]);
        ASSERT_GT(glm::dot(facing, n[a] + n[b] + n[c]), 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, {1, 1, 1}}, ShapeCase{PrimitiveShape::Sphere, {1, 1, 1}},
                                           ShapeCase{PrimitiveShape::Capsule, {1, 2, 1}}, ShapeCase{PrimitiveShape::Cylinder, {1, 2, 1}},
                                           ShapeCase{PrimitiveShape::Plane, {10, 0, 10}}),
                         [](const auto& info) { return std::string(EnumName(info.param.shape)); });

} // namespace
} // namespace engine::testing
