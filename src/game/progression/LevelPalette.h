#pragma once

#include <cstddef>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace game {

// One look of the regular levels: the surroundings and the materials of walls, cubes and ground.
// Of the wall and cube lists only the first two materials are used.
class LevelPalette : public engine::DataAsset {
public:
    static constexpr std::size_t kUsedMaterials = 2;

    engine::Color fogColor = engine::Color::white;
    engine::Color ambientSkyColor = engine::Color::white;
    engine::Color ambientGroundColor = engine::Color::black;
    engine::AssetRef<engine::Material> sky;
    engine::AssetRef<engine::Material> ground;
    std::vector<engine::AssetRef<engine::Material>> cube;
    std::vector<engine::AssetRef<engine::Material>> walls;

    // The first two materials of each list, fewer when the list falls short.
    [[nodiscard]] std::vector<engine::Material*> CubeMaterials() const;
    [[nodiscard]] std::vector<engine::Material*> WallMaterials() const;

    // Logs each field that falls short, naming the asset; true when none does. A short list is
    // played with what it has, an empty one leaves its objects as the scene made them.
    bool Check() const;
};

} // namespace game
