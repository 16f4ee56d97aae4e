#pragma once

#include <optional>
#include <vector>

#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/progression/SharedGunData.h"

namespace game {

// One gun of a gun table.
struct GunProgressionStep {
    engine::AssetRef<SharedGunData> sharedGunData;
    // Won levels needed, counted from when the previous gun reached the shop; 0: owned from the start.
    int levelsCountToGet = 0;
    // Price in Money in the shop; 0: given as soon as it reaches the shop.
    int cost = 0;

    // The gun of the step; nothing when the step names no gun data.
    [[nodiscard]] std::optional<GunType> Gun() const;
};

// An ordered gun table: the guns that progress unlocks, or the seasonal event guns.
class GunProgression : public engine::DataAsset {
public:
    std::vector<GunProgressionStep> steps;
};

} // namespace game
