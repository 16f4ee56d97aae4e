/*
 * Turns the filled part of an image into a polygon that fans out from its first point, and gives
 * texture coordinates for points of a rectangle. ImageOutline picks the shape: nothing, a
 * four-point quad, or RadialFan's sector for a partial radial fill. The radial code works in a
 * square from -1 to 1, and FromSquare stretches the result onto the real rectangle.
 */
#include "render/ImageGeometry.h"

#include <cmath>

#include "engine/math/Math.h"

namespace render {

namespace {

constexpr float kEmpty = 1e-4f; // a sweep or side shorter than this draws nothing

glm::vec2 SquareEdge(float degrees)
{
    // Dividing by the longer component pushes the direction out to the square's edge: 30 degrees
    // gives (0.87, 0.5), then (1, 0.58). The longer one is at least 0.7, so this never divides by
    // zero.
    const glm::vec2 direction{std::cos(degrees * engine::kDeg2Rad), std::sin(degrees * engine::kDeg2Rad)};
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

glm::vec2 FromSquare(const engine::Rect& rect, glm::vec2 square) { return rect.min + (square + 1.0f) * 0.5f * rect.size; }

} // namespace

std::vector<glm::vec2> RadialFan(const engine::Rect& rect, engine::Image::Arc arc)
{
    const float sweep = std::clamp(arc.sweepDegrees, -360.0f, 360.0f);
    if (std::abs(sweep) < kEmpty)
        return {};
    std::vector<glm::vec2> fan{rect.center(), FromSquare(rect, SquareEdge(arc.startDegrees))};
    // Corners of the square sit at 45 + 90k degrees; visit those the sweep passes, in its order.
    const float direction = sweep > 0.0f ? 1.0f : -1.0f;
    const float start = arc.startDegrees;
    // The first corner past the start in the sweep's direction: a start of 0 gives 45 going up and
    // -45 going down.
    float corner = direction > 0.0f ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 135.0f : std::ceil((start - 45.0f) / 90.0f) * 90.0f - 45.0f;
    if (std::abs(corner - direction * 90.0f - start) < kEmpty)
        corner -= direction * 90.0f; // the start lies on a corner: it is already in the fan
    while ((corner - start) * direction < std::abs(sweep) - kEmpty) {
        if ((corner - start) * direction > kEmpty)
            fan.push_back(FromSquare(rect, SquareEdge(corner)));
        corner += direction * 90.0f;
    }
    fan.push_back(FromSquare(rect, SquareEdge(start + sweep)));
    return fan;
}

std::vector<glm::vec2> ImageOutline(const engine::Image& image)
{
    const bool radial = image.type() == engine::ImageType::Filled && image.fillMethod() == engine::FillMethod::Radial360;
    const engine::Rect rect = image.FilledRect();
    if (rect.size.x < kEmpty || rect.size.y < kEmpty)
        return {};
    if (radial) {
        const engine::Image::Arc arc = image.FilledArc();
        // A full turn covers the whole rect, so the quad does without a centre point.
        if (std::abs(arc.sweepDegrees) >= 360.0f - kEmpty)
            return {rect.min, {rect.min.x, rect.max().y}, rect.max(), {rect.max().x, rect.min.y}};
        return RadialFan(rect, arc);
    }
    return {rect.min, {rect.min.x, rect.max().y}, rect.max(), {rect.max().x, rect.min.y}};
}

glm::vec2 TextureCoordinate(const engine::Rect& rect, glm::vec2 point)
{
    // Keeps the division finite when the rect has no width or height.
    const glm::vec2 size = glm::max(rect.size, glm::vec2(kEmpty));
    const glm::vec2 fraction = (point - rect.min) / size;
    return {fraction.x, 1.0f - fraction.y};
}

} // namespace render
