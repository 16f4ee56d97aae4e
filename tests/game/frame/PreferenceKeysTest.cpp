/*
 * Checks the names, defaults and stored form of the saved numbers, and the helpers that test a
 * number before it is used as an index or an enum value. A read through PreferenceKeys supplies
 * the default of the key table when nothing is stored, while the tests write and check raw values
 * through engine::Prefs. Keys for guns, skins and upgrades are put together from a member's name
 * and a suffix.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <vector>
#include <stdexcept>

#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PreferenceKeys.h"

namespace game::testing {
namespace {

class Keys : public GameFixture {};

TEST_F(Keys, AFreshStoreReadsEveryDefaultOfTheKeyTable)
{
    // Written out by hand, so a default changed in the table by mistake is noticed here. The
    // second loop also covers table entries that this list leaves out.
    const std::vector<std::pair<const char*, int>> expected = {
        {"AppLaunchesCount", 0}, {"currentLevel", 0}, {"currentUILevel", 1}, {"GlobalProgressFirstLevel", 1},
        {"GlobalProgressFirstUILevel", 1}, {"GlobalProgressCurrentLevel", 1}, {"CurrentTrialGun", -1}, {"NextNewGun", 6},
        {"LastSelectedHandSkin", 0}, {"SoundsEnabled", 1}, {"HapticEnabled", 1}, {"Money", 0}, {"Candy", 0}, {"Key", 0},
        {"CurrentPolymorphSkin", 0}, {"ForceLaunchPeriod", 2}, {"remoteLogger", 0}, {"DamageMultiplierUpgradeLevel", 0},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(PreferenceKeys::Read(key), value) << key;
    for (const IntKey& entry : PreferenceKeys::IntKeys())
        EXPECT_EQ(PreferenceKeys::Read(entry.key), entry.defaultValue) << entry.key;
}

TEST_F(Keys, TheKeyTableHoldsEachKeyOnce)
{
    std::set<std::string_view> seen;
    // insert reports false in second when the key is already there, so a duplicate fails under its
    // own name.
    for (const IntKey& entry : PreferenceKeys::IntKeys())
        EXPECT_TRUE(seen.insert(entry.key).second) << entry.key;
}

TEST_F(Keys, KeysTestedByPresenceTellAStoredZeroFromAbsence)
{
    // The default is 1, so a read that took a stored 0 for a missing value would return 1 here.
    engine::Prefs::SetInt("currentUILevel", 0);
    EXPECT_EQ(PreferenceKeys::Read("currentUILevel"), 0);
    engine::Prefs::DeleteKey("currentUILevel");
    EXPECT_EQ(PreferenceKeys::Read("currentUILevel"), 1);
}

TEST_F(Keys, PerMemberKeysUseTheMemberName)
{
    // The member's name is part of the stored key, so a renamed member would no longer find its
    // saved value.
    EXPECT_EQ(PreferenceKeys::MemberKey(GunType::IceGun, "Progress"), "IceGunProgress");
    EXPECT_EQ(PreferenceKeys::MemberKey(GunType::IceGun, "ProgressToShop"), "IceGunProgressToShop");
    EXPECT_EQ(PreferenceKeys::MemberKey(PolymorphSkin::Sheep, "IsUnlocked"), "SheepIsUnlocked");
}

TEST_F(Keys, OnlyAStoredOneSetsAFlagAndAnAbsentOneReadsItsDefault)
{
    // A flag is set by exactly 1; 2 and -1 do not count, so a test for non-zero would fail two
    // rows.
    const std::vector<std::pair<std::optional<int>, bool>> rows = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [stored, set] : rows) {
        engine::Prefs::DeleteAll();
        if (stored)
            engine::Prefs::SetInt("IceGunProgress", *stored);
        EXPECT_EQ(PreferenceKeys::IsMemberFlagSet(GunType::IceGun, PreferenceKeys::kProgress), set) << stored.value_or(-99);
    }
    EXPECT_TRUE(PreferenceKeys::IsFlagSet("SoundsEnabled")) << "a flag of the table reads its default";
    PreferenceKeys::SetMemberFlag(PolymorphSkin::Sheep, PreferenceKeys::kIsUnlocked);
    EXPECT_EQ(engine::Prefs::GetInt("SheepIsUnlocked", 0), 1);
}

TEST_F(Keys, UpgradeLevelsAreStoredPerTypeAndAnUnknownTypeIsRefused)
{
    EXPECT_EQ(GameConstants::GetUpgradeLevelOf(UpgradeType::MoneyBonusUpgrade), 0);
    GameConstants::SetUpgradeLevelOf(UpgradeType::MoneyBonusUpgrade, 3);
    EXPECT_EQ(engine::Prefs::GetInt("MoneyBonusUpgradeLevel", 0), 3);
    // A number that names no upgrade type must throw instead of writing a key.
    const auto unknown = static_cast<UpgradeType>(7);
    try {
        GameConstants::SetUpgradeLevelOf(unknown, 1);
        FAIL() << "an unknown upgrade type must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no default value.");
    }
}

TEST_F(Keys, SavedNumbersAreCheckedBeforeTheyIndexOrNameAnything)
{
    // Three entries have the positions 0 to 2, so the count itself is already outside.
    EXPECT_EQ(IndexInRange(2, 3), std::optional<std::size_t>(2));
    EXPECT_FALSE(IndexInRange(3, 3));
    EXPECT_FALSE(IndexInRange(-1, 3));
    EXPECT_EQ(EnumFromNumber<GunType>(3), GunType::IceGun);
    EXPECT_FALSE(EnumFromNumber<GunType>(11));
    // A negative number is not refused as such, since -1 is the value of None in this enum.
    EXPECT_EQ(EnumFromNumber<PolymorphSkin>(-1), PolymorphSkin::None);

    // Numbers past the end wrap, so 7 in a list of three gives 1, as does INT_MAX. Negative ones
    // go to 0: -4 % 3 is -1 in C++, which could not serve as an index.
    const std::pair<int, std::optional<std::size_t>> wrapped[] = {{0, 0}, {2, 2}, {3, 0}, {7, 1}, {-4, 0}, {INT_MAX, INT_MAX % 3}};
    for (const auto& [value, index] : wrapped)
        EXPECT_EQ(WrappedIndex(value, 3), index) << value;
    EXPECT_FALSE(WrappedIndex(0, 0)) << "an empty list has no position";
}

} // namespace
} // namespace game::testing
