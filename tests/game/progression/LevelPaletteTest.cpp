/*
 * Checks the shipped wall, cube and ground palettes as they load from content, and how a palette
 * picks its materials when entries are empty or too many. Both tests read the picks through
 * WallMaterials and CubeMaterials, which return plain material pointers, and ask Check for a
 * verdict, whose reasons go to the error log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/Content.h"
#include "game/GameFixture.h"
#include "game/progression/LevelPalette.h"

namespace game::testing {
namespace {

using LevelPaletteTest = GameFixture;

const std::vector<std::string> kShipped{"data/palettes/Meadow.json", "data/palettes/Sunset.json", "data/palettes/Frost.json"};

std::tuple<float, float, float> Rgb(const engine::Material* material)
{
    const engine::Color color = material->color();
    return {color.r, color.g, color.b};
}

TEST_F(LevelPaletteTest, TheShippedPalettesAreCompleteAndNoTwoShareAColour)
{
    // Equal colours fold together in the set while materials counts each use, so the two sizes
    // agree only if no colour occurs twice, within a palette or between palettes.
    std::set<std::tuple<float, float, float>> colours;
    std::size_t materials = 0;
    for (const std::string& path : kShipped) {
        const LevelPalette* palette = engine::Content::Asset<LevelPalette>(path);
        ASSERT_NE(palette, nullptr) << path;
        EXPECT_TRUE(palette->Check()) << path;
        // The sky has to be present but takes no part in the colour comparison.
        ASSERT_TRUE(palette->sky && palette->ground) << path;
        std::vector<engine::Material*> used = palette->WallMaterials();
        const std::vector<engine::Material*> cubes = palette->CubeMaterials();
        used.insert(used.end(), cubes.begin(), cubes.end());
        used.push_back(palette->ground.Get());
        for (const engine::Material* material : used)
            colours.insert(Rgb(material));
        materials += used.size();
    }
    EXPECT_EQ(colours.size(), materials) << "every wall, cube and ground colour is a palette's own";
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));
}

TEST_F(LevelPaletteTest, OnlyTheFirstTwoMaterialsThatArePresentAreUsed)
{
    const LevelPalette& shipped = *engine::Content::Asset<LevelPalette>(kShipped.front());
    LevelPalette palette;
    // The empty first entry is skipped, so walls[1] and walls[0] are taken in list order and the
    // fourth entry is surplus.
    palette.walls = {{}, shipped.walls[1], shipped.walls[0], shipped.cube[0]};
    palette.cube = {shipped.cube[1]};
    EXPECT_EQ(palette.WallMaterials(), (std::vector<engine::Material*>{shipped.walls[1].Get(), shipped.walls[0].Get()}));
    EXPECT_EQ(palette.CubeMaterials(), std::vector<engine::Material*>{shipped.cube[1].Get()});
    EXPECT_FALSE(palette.Check());
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "cube has 1 of the 2 materials a palette needs; the ones present are used"));
    // Two usable walls remain beside the empty entry, so no wall fault is reported.
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "walls has"));
}

} // namespace
} // namespace game::testing
