/*
 * Holds the table of integer preference keys with their defaults and reads stored values through
 * it. Read and IsFlagSet look the default up with DefaultOf and pass it on to the preference
 * store. Two index helpers turn an int that may not fit a list into a usable position or none.
 */
#include "game/frame/PreferenceKeys.h"

#include <array>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"

namespace game {

namespace {

using K = GameConstants;

// Every key of the table is named once, by its constant; the stored names never change, since
// saved games are read by them.
constexpr std::array kIntKeys = {
    IntKey{K::PrefsAppLaunchesCount, 0},
    IntKey{K::PrefsDailyRewardIsShowedToday, 0},
    IntKey{K::PrefsCurrentScene, 0},
    IntKey{K::PrefsIsLevelCirclePassed, 0},
    IntKey{K::PrefsNextBonusLevel, 0},
    IntKey{K::PrefsCurrentUILevel, 1},
    IntKey{K::PrefsGlobalProgressFirstLevel, 1},
    IntKey{K::PrefsGlobalProgressFirstUILevel, 1},
    IntKey{K::PrefsGlobalProgressCurrentLevel, 1},
    IntKey{K::PrefsNextGunProgress, 0},
    IntKey{K::PrefsNextHandSkinProgress, 0},
    IntKey{K::PrefsCurrentTrialGun, -1},
    IntKey{K::PrefsNextNewGun, 6},
    IntKey{K::PrefsLastSelectedHandSkin, 0},
    IntKey{K::PrefsCurrentPaletteIndex, 0},
    IntKey{K::PrefsNextPaletteProgress, 0},
    IntKey{K::PrefsDamageMultiplierUpgradeLevel, 0},
    IntKey{K::PrefsMoneyBonusUpgradeLevel, 0},
    IntKey{K::PrefsPlayerHealthUpgradeLevel, 0},
    IntKey{K::PrefsSoundsEnabled, 1},
    IntKey{K::PrefsHapticEnabled, 1},
    // The balances are keyed by the Currency member names.
    IntKey{"Money", K::DefaultMoney},
    IntKey{"Candy", K::DefaultMoney},
    IntKey{"Key", K::DefaultMoney},
    IntKey{PreferenceKeys::PrefsCurrentPolymorphSkin, 0},
    IntKey{PreferenceKeys::PrefsCurrentRewardIndex, 0},
    IntKey{PreferenceKeys::PrefsCurrentChestNumber, 0},
    IntKey{PreferenceKeys::PrefsNextBuildingPrice, 0},
    IntKey{PreferenceKeys::PrefsFirstProgressionMember, 0},
    IntKey{PreferenceKeys::PrefsCurrentForceLaunchCount, 0},
    IntKey{PreferenceKeys::PrefsForceLaunchPeriod, 2},
    IntKey{PreferenceKeys::PrefsRemoteLogger, 0},
};

} // namespace

namespace PreferenceKeys {

std::span<const IntKey> IntKeys() { return kIntKeys; }

std::optional<int> DefaultOf(std::string_view key)
{
    for (const IntKey& entry : kIntKeys)
        if (entry.key == key)
            return entry.defaultValue;
    // None rather than 0, so that callers can tell an unlisted key from one whose default is 0.
    return std::nullopt;
}

int Read(std::string_view key)
{
    const std::optional<int> defaultValue = DefaultOf(key);
    assert(defaultValue && "every int key the game reads is in the key table");
    // The assert vanishes when NDEBUG is defined; this message and the 0 below then take over.
    if (!defaultValue)
        engine::Log::Error("Preference key \"{}\" is not in the key table; reading it with default 0", key);
    return engine::Prefs::GetInt(key, defaultValue.value_or(0));
}

// Just 1 counts as set. PrefsSoundsEnabled has default 1, so it is on before anything is saved; an
// unlisted key falls back to 0 without the message Read logs.
bool IsFlagSet(std::string_view flagKey) { return engine::Prefs::GetInt(flagKey, DefaultOf(flagKey).value_or(0)) == 1; }

void SetFlag(std::string_view flagKey) { engine::Prefs::SetInt(flagKey, 1); }

} // namespace PreferenceKeys

std::optional<std::size_t> IndexInRange(int value, std::size_t size)
{
    // With size 3, 0 to 2 pass while -1 and 3 give none; the sign test comes first because the
    // cast would make a negative value huge.
    if (value < 0 || static_cast<std::size_t>(value) >= size)
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

std::optional<std::size_t> WrappedIndex(int value, std::size_t size)
{
    // A remainder by zero is undefined, so an empty list has to leave here.
    if (size == 0)
        return std::nullopt;
    if (value < 0)
        return 0;
    // With size 3, 4 becomes 1 and 3 becomes 0.
    return static_cast<std::size_t>(value) % size;
}

} // namespace game
