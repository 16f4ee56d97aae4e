/*
 * Ties a three-member enumeration to the shared variant configuration, which reads the value and
 * steps the manual switch. Acting on the variant is left to its readers.
 */
#pragma once

#include <string_view>

#include "engine/data/EnumNames.h"
#include "game/remote/RemoteVariantConfig.h"

namespace game {
// The zero member doubles as the fallback for unknown numbers, so a value of 3 shows no
// interstitials after control points.
enum class MidLevelInterstitialsConfig { NoInterAfterControlPoint = 0, InterAfterEveryControlPoint = 1, InterAfterEverySecondControlPoint = 2 };
} // namespace game

// The last entry bounds the manual cycle, which runs 0, 1, 2 and back to 0; a new highest member
// belongs at the end.
ENGINE_ENUM_NAMES(game::MidLevelInterstitialsConfig, {{game::MidLevelInterstitialsConfig::NoInterAfterControlPoint, "NoInterAfterControlPoint"},
                                                      {game::MidLevelInterstitialsConfig::InterAfterEveryControlPoint, "InterAfterEveryControlPoint"},
                                                      {game::MidLevelInterstitialsConfig::InterAfterEverySecondControlPoint, "InterAfterEverySecondControlPoint"}});

namespace game {

// Whether a level shows interstitials between control points, and after which ones.
class RemoteMidLevelInterstitialsConfig : public RemoteVariantConfig<RemoteMidLevelInterstitialsConfig, MidLevelInterstitialsConfig> {
public:
    static constexpr std::string_view ConfigKey = "MidLevelInterstitials";
    static constexpr std::string_view ManualKey = "ManualMidLevelInterstitialsConfig";
};

} // namespace game
