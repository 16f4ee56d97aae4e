#pragma once

#include <string_view>

#include "engine/data/EnumNames.h"
#include "game/remote/RemoteVariantConfig.h"

namespace game {
enum class UnlockingElementsConfig { Control = 0, TryElementPanel = 1, ElementsForSoftCurrency = 2, ElementsOnBonusLevels = 3 };
} // namespace game

ENGINE_ENUM_NAMES(game::UnlockingElementsConfig, {{game::UnlockingElementsConfig::Control, "Control"},
                                                  {game::UnlockingElementsConfig::TryElementPanel, "TryElementPanel"},
                                                  {game::UnlockingElementsConfig::ElementsForSoftCurrency, "ElementsForSoftCurrency"},
                                                  {game::UnlockingElementsConfig::ElementsOnBonusLevels, "ElementsOnBonusLevels"}});

namespace game {

// How new elements (guns) reach the player: by progress alone, with a trial offer, for money in
// the shop, or on bonus levels.
class RemoteUnlockingElementsConfig : public RemoteVariantConfig<RemoteUnlockingElementsConfig, UnlockingElementsConfig> {
public:
    static constexpr std::string_view ConfigKey = "UnlockingElements";
    static constexpr std::string_view ManualKey = "ManualUnlockingElementsConfig";
};

} // namespace game
