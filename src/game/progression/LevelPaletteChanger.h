#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"
#include "game/progression/LevelPalette.h"

namespace engine {
class GameObject;
}

namespace game {

// Gives a regular level the look of the palette in turn: every changePaletteLevelStep starts of
// a level scene that holds it (restarts included) the next palette of the list takes over, and
// at start the level takes it on: fog, sky, ambient light, and the materials of the children of
// the scene's roots named with "Decor" (walls), "Cubes" (the first child of each cube) and
// "Ground".
//
// The stored palette index may be outside the list (the list got shorter): it is wrapped into it,
// with a warning. An empty list leaves the level as the scene made it.
class LevelPaletteChanger : public engine::Behaviour {
public:
    int changePaletteLevelStep = 3;
    std::vector<engine::AssetRef<LevelPalette>> palettes;

    // Gathered at start.
    std::vector<engine::Ref<engine::GameObject>> walls;
    std::vector<engine::Ref<engine::GameObject>> cubes;
    std::vector<engine::Ref<engine::GameObject>> grounds;

    void UpdatePaletteProgress();
    void ChangeLevelPalette();
    void CacheObjects();

protected:
    void Start() override;

private:
    [[nodiscard]] std::optional<std::size_t> CurrentPaletteIndex() const;
    void ApplySurroundings(const LevelPalette& palette) const;
    void ApplyMaterials(const LevelPalette& palette) const;
};

} // namespace game
