/*
 * Checks the geometry behind the drawn effects without drawing anything: the jagged path of a
 * bolt, the triangles of a ribbon, the fade of a particle near the eye and the length of a stream.
 * The first three are plain calculations on given numbers. The stream casts into a physics scene,
 * so its case builds boxes and runs a frame first.
 */
#include "render/EffectDrawer.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace render {
namespace {

// Takes away the part of the offset that runs along the line and measures what is left. The points
// a and b must differ, or normalize divides by zero.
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
    // Six pieces for each of the two segments plus the starting point make 13 points, so the
    // middle point given lands at index 6.
    ASSERT_EQ(path.size(), 1u + 2u * 6u);
    EXPECT_EQ(path.front(), points[0]);
    EXPECT_EQ(path[6], points[1]);
    EXPECT_EQ(path.back(), points[2]);
    bool strays = false;
    for (int i = 1; i < 6; ++i) {
        const float off = DistanceToLine(path[static_cast<std::size_t>(i)], points[0], points[1]);
        // Chaos scales with the segment's length: 0.2 of 10 is 2 on each of two axes across the
        // bolt, so at most about 2.83 together, plus a little for rounding.
        EXPECT_LE(off, chaos * 10.0f * std::sqrt(2.0f) + 1e-4f);
        strays = strays || off > 1e-3f;
    }
    EXPECT_TRUE(strays) << "a bolt with chaos is jagged";
}

TEST(EffectDrawerTest, ABoltKeepsItsShapeForOneSeedAndFlickersToAnotherWithTheNext)
{
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 3, 4}};
    // The seed alone decides the shape, so the same seed must give exactly equal points, with no
    // tolerance.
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
    // The eye is straight above the ribbon, so a strip turned towards it must lie flat at y = 0.
    // Four points with one repeated leave two segments of six vertices each.
    EffectDrawer::AppendRibbon(vertices, points, widths, colors, glm::vec3(0, 10, 1));
    ASSERT_EQ(vertices.size(), 2u * 6u); // the repeated point is merged, not a folded segment
    for (const auto& vertex : vertices) {
        EXPECT_FALSE(std::isnan(vertex.position.x));
        EXPECT_NEAR(vertex.position.y, 0.0f, 1e-5f); // seen from above, the ribbon lies flat
    }
    // The first two vertices are the two edges at the first point, so they stand its whole width
    // of 0.5 apart.
    EXPECT_NEAR(glm::distance(vertices[0].position, vertices[1].position), 0.5f, 1e-5f);

    std::vector<EffectDrawer::Vertex> none;
    // When all points coincide there is no direction to build along, and nothing is appended.
    EffectDrawer::AppendRibbon(none, {{1, 1, 1}, {1, 1, 1}}, {1, 1}, {glm::vec4(1), glm::vec4(1)}, glm::vec3(0));
    EXPECT_TRUE(none.empty());
}

// A puff around the eye would fill the screen (the orange blob when a stream starts): it is not
// drawn at all, fades in as it moves off, and is whole from two sizes away.
TEST(EffectDrawerTest, AParticleAtTheEyeIsNotDrawnAndFadesInAsItMovesOff)
{
    struct Case {
        float distance;
        float size;
        float least;
        float most;
    };
    // Distance counts in sizes: at 0.1 a particle of size 0.02 is five sizes away and whole, while
    // at 0.4 one of size 1 is not drawn. A size of zero gives zero at a distance too.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.0f},  {0.4f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.05f, 0.5f},
        {2.0f, 1.0f, 1.0f, 1.0f},  {30.0f, 0.5f, 1.0f, 1.0f}, {0.1f, 0.02f, 1.0f, 1.0f},
        {5.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float fade = EffectDrawer::NearFade(c.distance, c.size);
        EXPECT_GE(fade, c.least) << "distance " << c.distance << ", size " << c.size;
        EXPECT_LE(fade, c.most) << "distance " << c.distance << ", size " << c.size;
    }
}

class StreamReachTest : public engine::testing::EngineFixture {
protected:
    // Adds a box centred on the position. The object is inactive while it is set up, so its
    // collider goes live with the final size, layer and trigger flag.
    static void Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = engine::Layers::Default, bool trigger = false)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        object.SetActive(true);
    }
};

// A stream ends on the first solid in its way, not inside the target or past it; triggers,
// IgnoreRaycast objects and the hands' own colliders right at the muzzle do not stop it.
TEST_F(StreamReachTest, AStreamStopsAtTheFirstSolidOnItsWay)
{
    // This box spans z from 0 to 0.1, so the stream starts at its face and must pass through it.
    Box("Hands", {0, 0, 0.05f}, {0.3f, 0.3f, 0.1f});
    Box("Volume", {0, 0, 2}, {1, 1, 0.2f}, engine::Layers::Default, true);
    Box("Hidden", {0, 0, 3}, {1, 1, 0.2f}, engine::Layers::IgnoreRaycast);
    Box("Enemy", {0, 0, 6}, {1, 1, 0.2f});
    Box("Wall", {0, 0, 9}, {4, 4, 0.2f});
    Frames(1);
    glm::vec3 normal{0.0f};
    // The enemy is 0.2 deep around z = 6, so its near face is at 5.9.
    EXPECT_NEAR(EffectDrawer::StreamReach({0, 0, 0}, {0, 0, 1}, 14.0f, &normal), 5.9f, 1e-3f);
    EXPECT_NEAR(normal.z, -1.0f, 1e-3f) << "the sparks fly back towards the gun";
    EXPECT_FLOAT_EQ(EffectDrawer::StreamReach({0, 0, 0}, {0, 0, 1}, 4.0f, nullptr), 4.0f) << "nothing within its length";
    // At x = 1.5 the ray misses the enemy, which reaches only to 0.5, and meets the wall, which
    // reaches to 2, at 9 - 0.1.
    EXPECT_NEAR(EffectDrawer::StreamReach({1.5f, 0, 0}, {0, 0, 1}, 14.0f, nullptr), 8.9f, 1e-3f) << "past the enemy, the wall";
    EXPECT_FLOAT_EQ(EffectDrawer::StreamReach({0, 0, 0}, {0, 1, 0}, 14.0f, nullptr), 14.0f) << "into the open sky";
}

} // namespace
} // namespace render
