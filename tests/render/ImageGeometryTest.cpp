/*
 * Checks the shapes that images are drawn from: the fan of points a radial fill covers, the
 * texture coordinate of a point, and the outline of a whole image component. The first tests pass
 * plain rects and angles to the geometry functions and compare the points they return. The last
 * one loads a scene with one image and changes its fill between calls to ImageOutline, so its
 * steps depend on the state the earlier ones left.
 */
#include "render/ImageGeometry.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace render {
namespace {

// Adds up the triangles between the fan's first point and each pair of neighbours. The absolute
// value makes the area the same for fans that turn either way, and fewer than three points give 0.
float FanArea(const std::vector<glm::vec2>& fan)
{
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0];
        const glm::vec2 b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(ImageGeometryTest, ARadialFillCoversItsAmountOfAnyRectangle)
{
    const engine::Rect rect{{-100.0f, -25.0f}, {200.0f, 50.0f}};
    const float starts[] = {-90.0f, 0.0f, 90.0f, 180.0f, 45.0f};
    const float amounts[] = {0.05f, 0.125f, 0.25f, 0.4f, 0.5f, 0.7f, 0.99f};
    for (const float start : starts)
        for (const float amount : amounts)
            for (const float direction : {1.0f, -1.0f}) {
                const std::vector<glm::vec2> fan = RadialFan(rect, {start, direction * 360.0f * amount});
                // Area in the unit square scales to the rect, so the covered share is the amount
                // only when the angle splits the square evenly: true at the midpoints of sides and at
                // corners, where every start of this table lies.
                if (std::fmod(start + 360.0f, 45.0f) == 0.0f && std::fmod(amount * 8.0f, 1.0f) == 0.0f) {
                    // Of the amounts only 0.125, 0.25 and 0.5 get this far; an eighth of the 200 x
                    // 50 rect, for example, must come to 1250.
                    EXPECT_NEAR(FanArea(fan), amount * 200.0f * 50.0f, 1.0f) << "start " << start << " amount " << amount << " dir " << direction;
                }
                // The checks from here on hold for every start, amount and direction, including
                // those whose area is not compared.
                EXPECT_GE(fan.size(), 3u);
                for (const glm::vec2 point : fan) {
                    EXPECT_GE(point.x, rect.min.x - 1e-3f);
                    EXPECT_LE(point.x, rect.max().x + 1e-3f);
                    EXPECT_GE(point.y, rect.min.y - 1e-3f);
                    EXPECT_LE(point.y, rect.max().y + 1e-3f);
                }
            }
}

TEST(ImageGeometryTest, AQuarterFromTheTopClockwiseEndsAtTheRightSide)
{
    const engine::Rect rect{{0.0f, 0.0f}, {10.0f, 10.0f}};
    // Angles run anticlockwise from the right, so 90 is the top and a negative sweep goes
    // clockwise. The corner needs a point of its own, or the fan would cut it off.
    const std::vector<glm::vec2> fan = RadialFan(rect, {90.0f, -90.0f});
    ASSERT_EQ(fan.size(), 4u); // centre, top middle, top-right corner, right middle
    EXPECT_NEAR(fan[1].x, 5.0f, 1e-4f);
    EXPECT_NEAR(fan[1].y, 10.0f, 1e-4f);
    EXPECT_NEAR(fan[2].x, 10.0f, 1e-4f);
    EXPECT_NEAR(fan[2].y, 10.0f, 1e-4f);
    EXPECT_NEAR(fan[3].x, 10.0f, 1e-4f);
    EXPECT_NEAR(fan[3].y, 5.0f, 1e-4f);
    EXPECT_TRUE(RadialFan(rect, {90.0f, 0.0f}).empty());
}

TEST(ImageGeometryTest, TextureCoordinatesRunFromTheTopLeftCorner)
{
    const engine::Rect rect{{10.0f, 20.0f}, {100.0f, 50.0f}};
    // The rect's top edge is at y = 20 + 50 = 70 and has v = 0: v grows downwards while the rect's
    // y grows upwards.
    EXPECT_EQ(TextureCoordinate(rect, {10.0f, 70.0f}), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(TextureCoordinate(rect, {110.0f, 20.0f}), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(TextureCoordinate(rect, {60.0f, 45.0f}), glm::vec2(0.5f, 0.5f));
}

class ImageOutlineTest : public engine::testing::EngineFixture {};

TEST_F(ImageOutlineTest, StraightFillsCutTheRectFromTheirOriginAndEmptyFillsDrawNothing)
{
    AddScene("Fill", R"({"objects": [{"name": "Bar", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 40]},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.25}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Fill"));
    auto* image = engine::FindObjectOfType<engine::Image>();
    ASSERT_NE(image, nullptr);
    std::vector<glm::vec2> outline = ImageOutline(*image);
    ASSERT_EQ(outline.size(), 4u);
    for (const glm::vec2 point : outline)
        EXPECT_GE(point.x, 50.0f - 1e-3f); // the right quarter of [-100, 100]
    // The same component is reused: an amount of 0 must leave no points at all, not a flat shape.
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(ImageOutline(*image).empty());
    image->SetFillMethod(engine::FillMethod::Radial360);
    image->SetFillAmount(1.0f);
    EXPECT_EQ(ImageOutline(*image).size(), 4u); // a whole turn is the whole rect
}

} // namespace
} // namespace render
