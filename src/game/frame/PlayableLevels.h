#pragma once

#include <string>
#include <vector>

#include "engine/data/Assets.h"

namespace game {

struct PlayableLevel {
    std::string sceneName;
    // Played again after the whole list has been played once.
    bool repeatable = false;
};

// A level list: the level scenes in the order of first play.
class PlayableLevels : public engine::DataAsset {
public:
    std::vector<PlayableLevel> levels;

    // A list the level walk can use: not empty, and with a repeatable level to stop at after
    // the first wrap. Logs what is wrong, naming the list, when it is not.
    [[nodiscard]] bool IsUsable() const;
};

enum class ScenesLoadType { RandomAfterLinear = 0, Linear = 1, Random = 2 };

} // namespace game

ENGINE_ENUM_NAMES(game::ScenesLoadType, {{game::ScenesLoadType::RandomAfterLinear, "RandomAfterLinear"},
                                         {game::ScenesLoadType::Linear, "Linear"},
                                         {game::ScenesLoadType::Random, "Random"}});
