#pragma once

#include "engine/data/EnumNames.h"

namespace game {

// The three player upgrades, stored by number in scene data. Each has its level key in
// GameConstants and a rewarded video placement of its own.
enum class UpgradeType { DamageMultiplierUpgrade = 0, MoneyBonusUpgrade = 1, PlayerHealthUpgrade = 2 };

// The number of the rewarded video placement that buys a step of `upgradeType` (Attack_Upgrade 5,
// Coin_Upgrade 7, Health_Upgrade 6 in the ad manager's placement list); -1 for any other value.
[[nodiscard]] constexpr int RewardedPlacementNumberOf(UpgradeType upgradeType)
{
    switch (upgradeType) {
    case UpgradeType::DamageMultiplierUpgrade: return 5;
    case UpgradeType::MoneyBonusUpgrade: return 7;
    case UpgradeType::PlayerHealthUpgrade: return 6;
    }
    return -1;
}

} // namespace game

ENGINE_ENUM_NAMES(game::UpgradeType, {{game::UpgradeType::DamageMultiplierUpgrade, "DamageMultiplierUpgrade"},
                                      {game::UpgradeType::MoneyBonusUpgrade, "MoneyBonusUpgrade"},
                                      {game::UpgradeType::PlayerHealthUpgrade, "PlayerHealthUpgrade"}});
