#pragma once

#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/EnumNames.h"

namespace game {
enum class LevelsVariant { Regular = 0, Short = 1 };
} // namespace game

ENGINE_ENUM_NAMES(game::LevelsVariant, {{game::LevelsVariant::Regular, "Regular"}, {game::LevelsVariant::Short, "Short"}});

namespace game {

// The level tuning of one variant.
struct LevelsConfigParams {
    LevelsVariant levelsVariant = LevelsVariant::Regular;
    float simpleEnemiesHealth = 0;
    float fatEnemiesHealth = 0;
    float playersSpeed = 0;
};

// The level parameter sets, at most one per variant.
class LevelsConfigData : public engine::DataAsset {
public:
    std::string Key = "Levels";
    std::vector<LevelsConfigParams> configParams;
};

} // namespace game
