#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/data/EnumNames.h"

namespace game {

// Every key the game keeps in the preference store with what a read gives while it is absent.
// Keys whose default depends on other data ("LastSelectedGun": the first gun of the gun
// progression; "LastDailyRewardDate" and "LastGivenGiftDateTime": dates) are read by their
// owners with that default and are not in this table.
struct IntKey {
    std::string_view key;
    int defaultValue;
};

namespace PreferenceKeys {

// Keys of the table that no shared constant of GameConstants names; their owners read them
// through these.
inline constexpr std::string_view PrefsCurrentPolymorphSkin = "CurrentPolymorphSkin";
inline constexpr std::string_view PrefsCurrentRewardIndex = "CurrentRewardIndex";
inline constexpr std::string_view PrefsCurrentChestNumber = "CurrentChestNumber";
inline constexpr std::string_view PrefsNextBuildingPrice = "NextBuildingPrice";
inline constexpr std::string_view PrefsFirstProgressionMember = "FirstProgressionMember";
inline constexpr std::string_view PrefsCurrentForceLaunchCount = "CurrentForceLaunchCount";
inline constexpr std::string_view PrefsForceLaunchPeriod = "ForceLaunchPeriod";
inline constexpr std::string_view PrefsRemoteLogger = "remoteLogger";

[[nodiscard]] std::span<const IntKey> IntKeys();
// The default of a key of the table; nothing for keys it does not hold.
[[nodiscard]] std::optional<int> DefaultOf(std::string_view key);
// Reads a key of the table with its table default: the one read of every int key the table
// holds. A key outside the table is a programmer error (asserted; in a release build it is
// logged and read with 0).
[[nodiscard]] int Read(std::string_view key);

// Per-member keys: member name + suffix ("IceGunProgress", "SheepIsUnlocked", ...).
template <typename E>
[[nodiscard]] std::string MemberKey(E member, std::string_view suffix)
{
    return std::string(engine::EnumName(member)) + std::string(suffix);
}

// The suffixes of the per-member flag families.
inline constexpr std::string_view kProgressToShop = "ProgressToShop";
inline constexpr std::string_view kProgress = "Progress";
inline constexpr std::string_view kIsUnlocked = "IsUnlocked";

// Only a stored 1 sets a flag. An absent flag reads its table default, and 0 when it is one of
// the per-member families, which the table does not hold.
[[nodiscard]] bool IsFlagSet(std::string_view flagKey);
void SetFlag(std::string_view flagKey);

template <typename E>
[[nodiscard]] bool IsMemberFlagSet(E member, std::string_view suffix)
{
    return IsFlagSet(MemberKey(member, suffix));
}
template <typename E>
void SetMemberFlag(E member, std::string_view suffix)
{
    SetFlag(MemberKey(member, suffix));
}

} // namespace PreferenceKeys

// Saved numbers are outside data: every one that indexes a table or names an enumeration member
// goes through one of these checks before use.
[[nodiscard]] std::optional<std::size_t> IndexInRange(int value, std::size_t size);
// A saved position in a list that may have changed length since it was written: past the end it
// wraps by the length, below 0 it is the first; nothing for an empty list. Callers log when the
// value was out of range (IndexInRange tells).
[[nodiscard]] std::optional<std::size_t> WrappedIndex(int value, std::size_t size);

template <typename E>
[[nodiscard]] std::optional<E> EnumFromNumber(int value)
{
    for (const auto& [member, name] : engine::EnumNames<E>::kMembers)
        if (static_cast<int>(member) == value)
            return member;
    return std::nullopt;
}

} // namespace game
