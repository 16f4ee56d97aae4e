/*
 * Turns JSON recipes into RGBA pictures. LoadAll walks the recipe folder, Read makes one checked
 * SpriteRecipe from a document, and Paint rasterises it: at each pixel centre a shape gives a
 * signed distance, the distance becomes a coverage, and PaintOver blends the shape's colour onto
 * what the earlier shapes left. The order of shapes in a recipe is therefore their stacking order,
 * the last one on top.
 */
#include "render/SpriteRecipe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"

namespace render {

// The JSON key "shape" fills kind; the other keys match their member names. Changing a key here
// changes what recipe files must contain.
ENGINE_RECORD(SpriteShape)
{
    type.Field("shape", &SpriteShape::kind)
        .Field("color", &SpriteShape::color)
        .Field("center", &SpriteShape::center)
        .Field("radius", &SpriteShape::radius)
        .Field("width", &SpriteShape::width)
        .Field("min", &SpriteShape::min)
        .Field("max", &SpriteShape::max)
        .Field("corner", &SpriteShape::corner)
        .Field("points", &SpriteShape::points)
        .Field("starPoints", &SpriteShape::starPoints)
        .Field("innerRadius", &SpriteShape::innerRadius);
}

ENGINE_RECORD(SpriteRecipe) { type.Field("size", &SpriteRecipe::size).Field("shapes", &SpriteRecipe::shapes); }

namespace {

// Signed distances in unit-square units: negative inside.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // The nearest point is kept between a and b by the clamp. When both ends coincide t is 0,
    // which avoids dividing by zero and measures to the point itself.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Takes the distance to the nearest edge and makes it negative when a ray from p towards +x
// crosses the outline an odd number of times. Fewer than three points enclose nothing, so the huge
// distance leaves the shape unpainted.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points)
{
    if (points.size() < 3)
        return 1e9f;
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[j];
        const glm::vec2 b = points[i];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // The first test passes only when the edge's ends lie on different sides of p.y, so the
        // division after it never meets a level edge.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

float RectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float corner)
{
    const glm::vec2 center = (min + max) * 0.5f;
    const glm::vec2 half = glm::abs(max - min) * 0.5f;
    // A corner larger than half the shorter side would turn the rectangle inside out, so it stops
    // there.
    const float radius = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    // Outside a corner the length term counts, inside the min term does. For the unit square with
    // corner 0.25, the point (1, 1) has q = (0.25, 0.25) and a distance of about 0.35 - 0.25 =
    // 0.10, so the square's tip is cut off.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Alternates outer and inner points, starting straight up. Five tips give ten points 36 degrees
// apart, the odd ones at innerRadius times the radius, so innerRadius is a fraction and not a
// length.
std::vector<glm::vec2> StarOutline(const SpriteShape& star)
{
    const int tips = std::clamp(star.starPoints, 2, 64);
    std::vector<glm::vec2> outline;
    for (int i = 0; i < tips * 2; ++i) {
        const float angle = engine::kPi * 0.5f + engine::kPi * static_cast<float>(i) / static_cast<float>(tips);
        const float radius = (i % 2 == 0) ? star.radius : star.radius * star.innerRadius;
        outline.push_back(star.center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

// The outline is read for polygons and stars only. A ring's radius runs along the middle of its
// band: radius 0.4 and width 0.1 paint from 0.35 to 0.45. A line uses just its first two points.
float ShapeDistance(const SpriteShape& shape, const std::vector<glm::vec2>& outline, glm::vec2 p)
{
    switch (shape.kind) {
    case SpriteShapeKind::Circle: return glm::length(p - shape.center) - shape.radius;
    case SpriteShapeKind::Ring: return std::abs(glm::length(p - shape.center) - shape.radius) - shape.width * 0.5f;
    case SpriteShapeKind::Rect: return RectDistance(p, shape.min, shape.max, shape.corner);
    case SpriteShapeKind::Polygon:
    case SpriteShapeKind::Star: return PolygonDistance(p, outline);
    case SpriteShapeKind::Line:
        return shape.points.size() < 2 ? 1e9f : SegmentDistance(p, shape.points[0], shape.points[1]) - shape.width * 0.5f;
    }
    return 1e9f;
}

void PaintOver(std::uint8_t* pixel, engine::Color color, float coverage)
{
    const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    // Leaving here also keeps outAlpha above zero for the division below.
    if (alpha <= 0.0f)
        return;
    const float below = pixel[3] / 255.0f;
    // Source-over blending with colour stored unmultiplied, hence the division by outAlpha. Alpha
    // 0.5 over 0.5 gives 0.75, with the new colour weighing two thirds; over an empty pixel the
    // new colour is kept unchanged.
    const float outAlpha = alpha + below * (1.0f - alpha);
    const float source[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float mixed = (source[c] * alpha + pixel[c] / 255.0f * below * (1.0f - alpha)) / outAlpha;
        pixel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(outAlpha * 255.0f));
}

// At least one pixel, so Paint never divides by a zero side even for a recipe that did not come
// through Read.
int Side(float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 1, SpriteRecipes::kMaxSide); }

} // namespace

engine::Color SpriteImage::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return engine::Color::clear;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

SpriteImage SpriteRecipe::Paint() const
{
    SpriteImage image;
    image.width = Side(size.x);
    image.height = Side(size.y);
    // Starts fully transparent; pixels no shape covers stay that way.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    // One pixel of the smaller side, so edges stay one pixel soft however the sprite is shaped.
    const float pixel = 1.0f / static_cast<float>(std::min(image.width, image.height));
    for (const SpriteShape& shape : shapes) {
        const std::vector<glm::vec2> outline = shape.kind == SpriteShapeKind::Star ? StarOutline(shape) : shape.points;
        for (int y = 0; y < image.height; ++y) {
            // Row 0 is the top of the picture while v grows upwards, hence the flip. Both u and v
            // run from 0 to 1 whatever the size, so on a 100 by 50 sprite a circle comes out twice
            // as wide as high.
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
            for (int x = 0; x < image.width; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
                const float distance = ShapeDistance(shape, outline, {u, v});
                // The edge itself gets half coverage, fading to full half a pixel inside and to
                // none half a pixel outside. A quarter of a pixel outside gives 0.25.
                const float coverage = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
                PaintOver(&image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4], shape.color, coverage);
            }
        }
    }
    return image;
}

SpriteRecipe SpriteRecipes::Read(const nlohmann::json& document, engine::LoadContext& context)
{
    const auto recipeValue = document.find(kKey);
    // Relies on Fail not returning, because recipeValue is dereferenced below.
    if (recipeValue == document.end() || !recipeValue->is_object())
        context.Fail("\"sprite\" must be an object: {\"size\": [w, h], \"shapes\": [...]}");
    auto inRecipe = context.Enter(kKey);
    SpriteRecipe recipe;
    context.LoadRecord(typeid(SpriteRecipe), &recipe, *recipeValue);
    recipe.name = context.file();
    if (recipe.size.x < 1 || recipe.size.y < 1 || recipe.size.x > kMaxSide || recipe.size.y > kMaxSide)
        context.Fail(fmt::format("size must be from 1 to {} pixels each way", kMaxSide));
    return recipe;
}

// Keys are paths relative to the content root with forward slashes, the same on every platform. A
// missing folder gives an empty map, and JSON files without the sprite key are passed over
// silently.
std::map<std::string, SpriteRecipe> SpriteRecipes::LoadAll()
{
    std::map<std::string, SpriteRecipe> byPath;
    const std::filesystem::path root = engine::Content::Root();
    const std::filesystem::path folder = root / kFolder;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        engine::Log::Error("No sprite recipes: the folder {} is missing", folder.string());
        return byPath;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        try {
            const nlohmann::json document = engine::Content::ReadJson(relative);
            if (!document.is_object() || !document.contains(kKey))
                continue;
            engine::LoadContext context(relative);
            byPath.emplace(relative, Read(document, context));
        } catch (const engine::LoadError& e) {
            engine::Log::Error("Sprite recipe skipped: {}", e.what());
        }
    }
    return byPath;
}

SpriteImage SpriteRecipes::MissingPicture()
{
    constexpr int kSide = 16;
    SpriteImage image{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
            // Squares of four pixels: x = 5, y = 0 gives 1 + 0, odd, so black. Alpha keeps the 255
            // it was filled with.
            const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
        }
    return image;
}

// Runs the same Read as LoadAll and drops the recipe, since only the failures it reports matter
// here.
void SpriteRecipes::RegisterValidator()
{
    engine::Content::RegisterValidator(kKey, [](const nlohmann::json& document, engine::LoadContext& context) {
        (void)SpriteRecipes::Read(document, context);
    });
}

} // namespace render
