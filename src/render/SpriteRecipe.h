#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/data/EnumNames.h"
#include "engine/math/Math.h"

namespace engine {
class LoadContext;
}

namespace render {

// A picture in memory: RGBA, 8 bits a channel, top row first.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] engine::Color At(int x, int y) const; // y counted from the top row
};

enum class SpriteShapeKind { Circle, Ring, Rect, Polygon, Star, Line };

// One shape of a recipe, in the sprite's unit square (0..1, y up). Shapes paint in order, each
// over the ones before, edges smoothed over one pixel.
struct SpriteShape {
    SpriteShapeKind kind = SpriteShapeKind::Rect;
    engine::Color color = engine::Color::white;
    glm::vec2 center{0.5f};    // Circle, Ring, Star
    float radius = 0.5f;       // Circle, Ring, Star (outer)
    float width = 0.1f;        // Ring, Line: stroke width
    glm::vec2 min{0.0f};       // Rect
    glm::vec2 max{1.0f};       // Rect
    float corner = 0.0f;       // Rect: corner radius
    std::vector<glm::vec2> points; // Polygon (any winding, simple); Line: from, to
    int starPoints = 5;        // Star
    float innerRadius = 0.4f;  // Star: as a fraction of the outer radius
};

// An icon built from shapes and colours, so no picture has to be shipped. One file under
// content/ui/ holds one recipe, and the file's path is the sprite's name (what an Image's
// "sprite" or a material's texture names, e.g. "ui/Coin.json"):
//     {"sprite": {"size": [64, 64], "shapes": [{"shape": "Circle", "radius": 0.45, "color": [1, 0.8, 0.1, 1]}]}}
struct SpriteRecipe {
    std::string name; // the file's path under content/
    glm::vec2 size{64.0f}; // pixels, whole numbers from 1 to kMaxSide
    std::vector<SpriteShape> shapes;

    [[nodiscard]] SpriteImage Paint() const;
};

// The recipe files under content/ui/ (and its folders).
class SpriteRecipes {
public:
    static constexpr const char* kFolder = "ui";
    static constexpr const char* kKey = "sprite";
    static constexpr int kMaxSide = 1024;

    // Reads one file's recipe; a broken one throws LoadError naming the file and the key.
    [[nodiscard]] static SpriteRecipe Read(const nlohmann::json& document, engine::LoadContext& context);
    // Every recipe under content/ui/, by path. A broken file is logged and skipped.
    [[nodiscard]] static std::map<std::string, SpriteRecipe> LoadAll();

    // Lets `spellhands --validate` check the recipe files. Called by the executable at start, not
    // from a static initialiser: the content cache must not outlive the object table at exit.
    static void RegisterValidator();

    // What stands in for a sprite that has no recipe: a magenta and black checkerboard.
    [[nodiscard]] static SpriteImage MissingPicture();
};

} // namespace render

ENGINE_ENUM_NAMES(render::SpriteShapeKind, {{render::SpriteShapeKind::Circle, "Circle"},
                                            {render::SpriteShapeKind::Ring, "Ring"},
                                            {render::SpriteShapeKind::Rect, "Rect"},
                                            {render::SpriteShapeKind::Polygon, "Polygon"},
                                            {render::SpriteShapeKind::Star, "Star"},
                                            {render::SpriteShapeKind::Line, "Line"}});
