/*
 * Checks that sprite recipes written as JSON are read, painted and rejected as expected. Most
 * tests pass a recipe text through ReadRecipe, paint it and sample single pixels. Recipe
 * coordinates are fractions of the image with y running up, while At counts rows from the top, so
 * a low y in a recipe lands in a high row. The last test reads the real content directory instead.
 */
#include "render/SpriteRecipe.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/Content.h"
#include "engine/data/LoadContext.h"

namespace render {
namespace {

// Reads under a fixed file name, which the broken recipe test expects to find again in the error
// text.
SpriteRecipe ReadRecipe(const std::string& json)
{
    engine::LoadContext context("ui/Test.json");
    return SpriteRecipes::Read(nlohmann::json::parse(json), context);
}

// Compares each channel, alpha included, so a clear pixel can't pass for an opaque one of the same
// colour.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.02f)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

TEST(SpriteRecipeTest, ACirclePaintsItsColourInsideAndLeavesTheCornersClear)
{
    const SpriteImage image = ReadRecipe(R"({"sprite": {"size": [32, 32], "shapes": [
        {"shape": "Circle", "center": [0.5, 0.5], "radius": 0.4, "color": [1, 0, 0, 1]}]}})").Paint();
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    EXPECT_TRUE(Near(image.At(16, 16), engine::Color::red));
    EXPECT_TRUE(Near(image.At(0, 0), engine::Color::clear));
    EXPECT_TRUE(Near(image.At(31, 31), engine::Color::clear));
    // The rim is smoothed: some pixel along the edge is neither inside nor outside.
    bool softEdge = false;
    // Walks from the centre to the right border; the radius is 0.4 * 32 = 12.8 pixels, so the rim
    // is crossed near x = 28.8.
    for (int x = 16; x < 32; ++x)
        softEdge = softEdge || (image.At(x, 16).a > 0.05f && image.At(x, 16).a < 0.95f);
    EXPECT_TRUE(softEdge);
}

TEST(SpriteRecipeTest, ShapesPaintInOrderWithLaterOnesOnTopAndYRunningUp)
{
    const SpriteImage image = ReadRecipe(R"({"sprite": {"size": [40, 20], "shapes": [
        {"shape": "Rect", "min": [0, 0], "max": [1, 1], "color": [0, 0, 1, 1]},
        {"shape": "Rect", "min": [0, 0], "max": [1, 0.5], "color": [0, 1, 0, 0.5]}]}})").Paint();
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 20);
    // Row 0 is the top row: untouched by the lower half's rectangle.
    EXPECT_TRUE(Near(image.At(20, 2), engine::Color::blue));
    // Row 17 lies in the lower half, where green at alpha 0.5 covers opaque blue: half of each
    // remains, and the result stays opaque.
    EXPECT_TRUE(Near(image.At(20, 17), engine::Color{0.0f, 0.5f, 0.5f, 1.0f}));
}

TEST(SpriteRecipeTest, StarsPolygonsRingsAndLinesCoverWhatTheyOutline)
{
    const SpriteImage image = ReadRecipe(R"({"sprite": {"size": [64, 64], "shapes": [
        {"shape": "Star", "center": [0.5, 0.5], "radius": 0.45, "innerRadius": 0.4, "starPoints": 5, "color": [1, 1, 0, 1]},
        {"shape": "Ring", "center": [0.5, 0.5], "radius": 0.48, "width": 0.04, "color": [0, 0, 1, 1]},
        {"shape": "Polygon", "points": [[0, 0], [0.2, 0], [0, 0.2]], "color": [0, 1, 0, 1]},
        {"shape": "Line", "points": [[0.8, 0.1], [0.95, 0.1]], "width": 0.05, "color": [1, 0, 0, 1]}]}})").Paint();
    EXPECT_TRUE(Near(image.At(32, 32), engine::Color{1.0f, 1.0f, 0.0f, 1.0f}));    // star centre
    EXPECT_TRUE(Near(image.At(32, 9), engine::Color{1.0f, 1.0f, 0.0f, 1.0f}));     // its upper tip
    // The point is about 0.38 below the centre. It is clear because innerRadius is a share of
    // radius: the notch between the tips lies only 0.4 * 0.45 = 0.18 out.
    EXPECT_TRUE(Near(image.At(32, 56), engine::Color::clear));                     // between its lower tips
    // Row 61 is y = 1 - 61.5 / 64, about 0.04, so the pixel is well inside the triangle at the
    // origin.
    EXPECT_TRUE(Near(image.At(2, 61), engine::Color::green));                      // lower-left triangle
    EXPECT_TRUE(Near(image.At(56, 57), engine::Color::red));                       // the stroke
    EXPECT_TRUE(Near(image.At(32, 1), engine::Color::blue));                       // the ring's top
}

TEST(SpriteRecipeTest, BrokenRecipesAreLoadErrorsNamingTheFile)
{
    // The fault text only labels a failure; the message itself is checked for nothing but the file
    // name.
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"sprite": {"shapes": [{"shape": "Hexagon"}]}})", "unknown shape"},
        {R"({"sprite": {"size": [0, 64]}})", "empty size"},
        {R"({"sprite": {"size": [4096, 64]}})", "oversized"},
        {R"({"sprite": {"shapes": [{"shape": "Circle", "radius": 0.4, "colour": [1, 0, 0, 1]}]}})", "unknown field"},
        {R"({"sprite": {"shapes": {"shape": "Circle"}}})", "shapes not a list"},
        {R"({"sprite": [1, 2]})", "recipe not an object"},
    };
    for (const auto& c : cases) {
        try {
            (void)ReadRecipe(c.json);
            ADD_FAILURE() << c.fault << ": read without error";
        } catch (const engine::LoadError& e) {
            // Only LoadError is caught here, so a recipe that fails with another exception type
            // fails the test.
            EXPECT_NE(std::string(e.what()).find("ui/Test.json"), std::string::npos) << c.fault << ": " << e.what();
        }
    }
}

TEST(SpriteRecipeTest, EveryRecipeUnderContentIsReadAndKeyedByItsPath)
{
    // These tests don't use the engine fixture, so the content root has to be set before LoadAll.
    engine::Content::SetRoot(SPELLHANDS_CONTENT_DIR);
    const auto recipes = SpriteRecipes::LoadAll();
    ASSERT_TRUE(recipes.contains("ui/icons/Coin.json"));
    const SpriteImage coin = recipes.at("ui/icons/Coin.json").Paint();
    EXPECT_GT(coin.At(coin.width / 2, coin.height / 2).a, 0.99f);
    EXPECT_LT(coin.At(0, 0).a, 0.01f);
    // The name inside each recipe must equal its key in the map, so either can be used to look it
    // up.
    for (const auto& [path, recipe] : recipes)
        EXPECT_EQ(recipe.name, path);
}

} // namespace
} // namespace render
