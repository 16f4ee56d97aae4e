/*
 * Registers the fields of a palette and picks the materials a level uses from its cube and wall
 * lists. FirstUsed does the picking for the getters and for the check alike, so a list is reported
 * as short exactly when its getter returns fewer than kUsedMaterials.
 */
#include "game/progression/LevelPalette.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_ASSET(LevelPalette)
{
    type.Field("fogColor", &LevelPalette::fogColor)
        .Field("ambientSkyColor", &LevelPalette::ambientSkyColor)
        .Field("ambientGroundColor", &LevelPalette::ambientGroundColor)
        .Field("sky", &LevelPalette::sky)
        .Field("ground", &LevelPalette::ground)
        .Field("cube", &LevelPalette::cube)
        .Field("walls", &LevelPalette::walls);
}

namespace {

std::vector<engine::Material*> FirstUsed(const std::vector<engine::AssetRef<engine::Material>>& list)
{
    std::vector<engine::Material*> used;
    for (const engine::AssetRef<engine::Material>& material : list) {
        // Unset references are skipped without taking a place: a list of unset, A, B, C gives A
        // and B.
        if (used.size() == LevelPalette::kUsedMaterials)
            break;
        if (material)
            used.push_back(material.Get());
    }
    return used;
}

bool CheckList(const LevelPalette& palette, const std::vector<engine::AssetRef<engine::Material>>& list, const char* field)
{
    const std::size_t present = FirstUsed(list).size();
    if (present == LevelPalette::kUsedMaterials)
        return true;
    engine::Log::Error("{}: {} has {} of the {} materials a palette needs; {}", palette.assetPath(), field, present, LevelPalette::kUsedMaterials,
                       present == 0 ? "those objects keep their own" : "the ones present are used");
    return false;
}

} // namespace

std::vector<engine::Material*> LevelPalette::CubeMaterials() const { return FirstUsed(cube); }

std::vector<engine::Material*> LevelPalette::WallMaterials() const { return FirstUsed(walls); }

bool LevelPalette::Check() const
{
    // Both results are taken before they are joined; with the calls inside the &&, a short cube
    // list would keep the walls from being reported.
    const bool cubes = CheckList(*this, cube, "cube");
    const bool wallList = CheckList(*this, walls, "walls");
    return cubes && wallList;
}

} // namespace game
