#include "render/EffectDrawer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace render {
namespace {

float DistanceToLine(glm::vec3 point, glm::vec3 a, glm::vec3 b)
{
    const glm::vec3 along = glm::normalize(b - a);
    const glm::vec3 offset = point - a;
    return glm::length(offset - along * glm::dot(offset, along));
}

TEST(EffectDrawerTest, ABoltPassesThroughItsPointsAndStraysNoFurtherThanItsChaos)
{
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 10}, {5, 0, 10}};
    const float chaos = 0.2f;
    const std::vector<glm::vec3> path = EffectDrawer::JaggedPath(points, chaos, 6, 42);
    ASSERT_EQ(path.size(), 1u + 2u * 6u);
    EXPECT_EQ(path.front(), points[0]);
    EXPECT_EQ(path[6], points[1]);
    EXPECT_EQ(path.back(), points[2]);
    bool strays = false;
    for (int i = 1; i < 6; ++i) {
        const float off = DistanceToLine(path[static_cast<std::size_t>(i)], points[0], points[1]);
        EXPECT_LE(off, chaos * 10.0f * std::sqrt(2.0f) + 1e-4f);
        strays = strays || off > 1e-3f;
    }
    EXPECT_TRUE(strays) << "a bolt with chaos is jagged";
}

TEST(EffectDrawerTest, ABoltKeepsItsShapeForOneSeedAndFlickersToAnotherWithTheNext)
{
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 3, 4}};
    EXPECT_EQ(EffectDrawer::JaggedPath(points, 0.15f, 5, 7), EffectDrawer::JaggedPath(points, 0.15f, 5, 7));
    EXPECT_NE(EffectDrawer::JaggedPath(points, 0.15f, 5, 7), EffectDrawer::JaggedPath(points, 0.15f, 5, 8));
    EXPECT_TRUE(EffectDrawer::JaggedPath({}, 0.15f, 5, 7).empty());
}

TEST(EffectDrawerTest, ARibbonHasTwoTrianglesASegmentAsWideAsAskedFacingTheEye)
{
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}}; // one repeated point
    const std::vector<float> widths{0.5f, 0.4f, 0.4f, 0.2f};
    const std::vector<glm::vec4> colors(4, glm::vec4(1.0f));
    std::vector<EffectDrawer::Vertex> vertices;
    EffectDrawer::AppendRibbon(vertices, points, widths, colors, glm::vec3(0, 10, 1));
    ASSERT_EQ(vertices.size(), 2u * 6u); // the repeated point is merged, not a folded segment
    for (const auto& vertex : vertices) {
        EXPECT_FALSE(std::isnan(vertex.position.x));
        EXPECT_NEAR(vertex.position.y, 0.0f, 1e-5f); // seen from above, the ribbon lies flat
    }
    EXPECT_NEAR(glm::distance(vertices[0].position, vertices[1].position), 0.5f, 1e-5f);

    std::vector<EffectDrawer::Vertex> none;
    EffectDrawer::AppendRibbon(none, {{1, 1, 1}, {1, 1, 1}}, {1, 1}, {glm::vec4(1), glm::vec4(1)}, glm::vec3(0));
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace render
