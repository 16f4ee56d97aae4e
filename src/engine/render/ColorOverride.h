#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace engine {

// A renderer's own change to the colours it draws, laid over the material of every slot, so that
// an effect on one object (an enemy's health or defeat tint) needs no copy of the materials it
// shares with others. Held by value in the renderer: making or changing one never allocates.
struct ColorOverride {
    // The main colour drawn is the material's own mixed towards `towards` by `weight`: 0 keeps
    // the material's colour, 1 draws `towards` exactly.
    Color towards = Color::white;
    float weight = 0.0f;
    std::optional<Color> highlight; // drawn in place of the material's "_HColor"
    std::optional<Color> shadow;    // drawn in place of the material's "_SColor"
    bool hideMainTexture = false;

    [[nodiscard]] Color MainColor(Color material) const;
    // Draws `color` as the main colour, whatever the material's.
    void Replace(Color color);
    // Moves the drawn main colour of every slot a further `step` (0..1) of the way towards
    // `target`: what Lerp(drawn, target, step) on each slot's own colour would give.
    void LeanTowards(Color target, float step);
};

} // namespace engine
