#include "game/frame/PreferenceKeys.h"

#include <array>

#include "engine/storage/Prefs.h"

namespace game {

namespace {

constexpr std::array kIntKeys = {
    IntKey{"AppLaunchesCount", 0},
    IntKey{"DailyRewardIsShowedToday", 0},
    IntKey{"currentLevel", 0},
    IntKey{"circleLevelPassed", 0},
    IntKey{"NextBonusLevel", 0},
    IntKey{"currentUILevel", 1},
    IntKey{"GlobalProgressFirstLevel", 1},
    IntKey{"GlobalProgressFirstUILevel", 1},
    IntKey{"GlobalProgressCurrentLevel", 1},
    IntKey{"NextGunProgress", 0},
    IntKey{"NextHandSkinProgress", 0},
    IntKey{"CurrentTrialGun", -1},
    IntKey{"NextNewGun", 6},
    IntKey{"LastSelectedHandSkin", 0},
    IntKey{"CurrentPaletteIndex", 0},
    IntKey{"NextPaletteProgress", 0},
    IntKey{"DamageMultiplierUpgradeLevel", 0},
    IntKey{"MoneyBonusUpgradeLevel", 0},
    IntKey{"PlayerHealthUpgradeLevel", 0},
    IntKey{"SoundsEnabled", 1},
    IntKey{"HapticEnabled", 1},
    IntKey{"Money", 0},
    IntKey{"Candy", 0},
    IntKey{"Key", 0},
    IntKey{"CurrentPolymorphSkin", 0},
    IntKey{"CurrentRewardIndex", 0},
    IntKey{"CurrentChestNumber", 0},
    IntKey{"NextBuildingPrice", 0},
    IntKey{"FirstProgressionMember", 0},
    IntKey{"CurrentForceLaunchCount", 0},
    IntKey{"ForceLaunchPeriod", 2},
    IntKey{"remoteLogger", 0},
};

} // namespace

namespace PreferenceKeys {

std::span<const IntKey> IntKeys() { return kIntKeys; }

std::optional<int> DefaultOf(std::string_view key)
{
    for (const IntKey& entry : kIntKeys)
        if (entry.key == key)
            return entry.defaultValue;
    return std::nullopt;
}

int Read(std::string_view key) { return engine::Prefs::GetInt(key, DefaultOf(key).value_or(0)); }

} // namespace PreferenceKeys

std::optional<std::size_t> IndexInRange(int value, std::size_t size)
{
    if (value < 0 || static_cast<std::size_t>(value) >= size)
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

} // namespace game
