/*
 * Checks which polymorph figures the player owns, which one is chosen, and the price and pictures
 * of each. Ownership and choice are read from preferences by static calls that work without a
 * level. Unlocking, prices and pictures are tested with a PolymorphSkinProgress component added to
 * a loaded level. A test that needs a shorter figure table cuts it through OwnTables before it
 * calls LoadLevel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/ui/UiAssets.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "game/progression/ProgressionFixture.h"

namespace game::testing {
namespace {

using PolymorphSkinProgressTest = ProgressionFixture;

TEST_F(PolymorphSkinProgressTest, GiftIsOwnedFromTheStartAndEveryOtherFigureOnlyByItsFlag)
{
    struct Row {
        PolymorphSkin skin;
        // Without a value no key is written at all, which is a different case from a stored 0.
        std::optional<int> flag;
        bool owned;
    };
    // Gift needs no flag. For the others a flag of exactly 1 counts, so Sheep with a 2 is not
    // owned.
    const Row rows[] = {
        {PolymorphSkin::Gift, std::nullopt, true}, {PolymorphSkin::Sheep, std::nullopt, false}, {PolymorphSkin::Sheep, 1, true},
        {PolymorphSkin::Sheep, 2, false},          {PolymorphSkin::Raptor, 0, false},           {PolymorphSkin::None, std::nullopt, false},
    };
    for (const Row& row : rows) {
        engine::Prefs::DeleteAll();
        if (row.flag)
            engine::Prefs::SetInt(std::string(engine::EnumName(row.skin)) + "IsUnlocked", *row.flag);
        EXPECT_EQ(PolymorphSkinProgress::IsSkinUnlocked(row.skin), row.owned) << engine::EnumName(row.skin);
    }
}

TEST_F(PolymorphSkinProgressTest, TheChosenFigureIsAnOwnedOneAndGiftOtherwise)
{
    engine::Prefs::SetInt("SheepIsUnlocked", 1);
    struct Row {
        std::optional<int> stored;
        PolymorphSkin chosen;
        bool warned;
    };
    // The row with nothing stored has to stay first, because the loop does not delete the key
    // between rows. Of the stored numbers only 3, the owned Sheep, is accepted; the others fall
    // back to Gift with a warning, while a missing key does so silently.
    const Row rows[] = {
        {std::nullopt, PolymorphSkin::Gift, false}, {3, PolymorphSkin::Sheep, false}, {4, PolymorphSkin::Gift, true},
        {-1, PolymorphSkin::Gift, true},            {42, PolymorphSkin::Gift, true},
    };
    for (const Row& row : rows) {
        // Otherwise a warning from an earlier row would be found again by this one.
        engine::Log::ClearRecent();
        if (row.stored)
            engine::Prefs::SetInt("CurrentPolymorphSkin", *row.stored);
        EXPECT_EQ(PolymorphSkinProgress::CurrentSkin(), row.chosen) << row.stored.value_or(-99);
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Warning, "\"CurrentPolymorphSkin\" holds"), row.warned) << row.stored.value_or(-99);
        if (row.stored) {
            EXPECT_EQ(engine::Prefs::GetInt("CurrentPolymorphSkin", -99), *row.stored) << "a read writes nothing back";
        }
    }
}

TEST_F(PolymorphSkinProgressTest, OwningAFigureKeepsTheChosenOneAndNoneIsRefused)
{
    LoadLevel();
    PolymorphSkinProgress& progress = AddProgression<PolymorphSkinProgress>();
    PolymorphSkinProgress::ChangeCurrentSkin(PolymorphSkin::Gift);
    // Unlocking and choosing are separate steps: Dragon is owned after this call, but Gift stays
    // chosen until ChangeCurrentSkin is called.
    progress.UnlockSkin(PolymorphSkin::Dragon);
    EXPECT_TRUE(PolymorphSkinProgress::IsSkinUnlocked(PolymorphSkin::Dragon));
    EXPECT_EQ(PolymorphSkinProgress::CurrentSkin(), PolymorphSkin::Gift);
    PolymorphSkinProgress::ChangeCurrentSkin(PolymorphSkin::Dragon);
    EXPECT_EQ(PolymorphSkinProgress::CurrentSkin(), PolymorphSkin::Dragon);

    // None is refused by both calls, so no flag is written for it and Dragon remains the stored
    // choice.
    progress.UnlockSkin(PolymorphSkin::None);
    PolymorphSkinProgress::ChangeCurrentSkin(PolymorphSkin::None);
    EXPECT_FALSE(engine::Prefs::HasKey("NoneIsUnlocked"));
    EXPECT_EQ(engine::Prefs::GetInt("CurrentPolymorphSkin", -99), static_cast<int>(PolymorphSkin::Dragon));
}

TEST_F(PolymorphSkinProgressTest, APriceComesFromTheTableAndAFigureItDoesNotSellHasNone)
{
    // Removes the last entry, which is Raptor's, before the level takes up the table.
    OwnTables().polymorphSkinsProgression.pop_back();
    LoadLevel();
    AddProgression<PolymorphSkinProgress>();
    EXPECT_EQ(PolymorphSkinProgress::SkinCost(PolymorphSkin::Sheep), 200);
    EXPECT_EQ(PolymorphSkinProgress::SkinCost(PolymorphSkin::Raptor), INT_MAX);
    // Asked a second time on purpose: the price is again INT_MAX, the answer for a figure that is
    // not sold, but the fault must not be reported twice.
    EXPECT_EQ(PolymorphSkinProgress::SkinCost(PolymorphSkin::Raptor), INT_MAX);
    // The entries are counted by hand, since Contains could not tell one report from two.
    const auto reports = std::count_if(engine::Log::Recent().begin(), engine::Log::Recent().end(), [](const engine::Log::Entry& entry) {
        return entry.message.find("the figure table names no Raptor") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
}

TEST_F(PolymorphSkinProgressTest, EveryFigureHasAShopPictureAndAButtonPictureAndAFigureNotSoldHasNone)
{
    OwnTables().polymorphSkinsProgression.pop_back();
    LoadLevel();
    AddProgression<PolymorphSkinProgress>();
    // Walks the members of the enum instead of a fixed list, so a figure added later without
    // pictures makes this test fail.
    for (const auto& [skin, name] : engine::EnumNames<PolymorphSkin>::kMembers) {
        // None is no figure, and Raptor has lost its table entry above.
        if (skin == PolymorphSkin::None || skin == PolymorphSkin::Raptor)
            continue;
        const std::string icon = PolymorphSkinProgress::SkinSprite(skin);
        const std::string button = PolymorphSkinProgress::SkinButtonSprite(skin);
        EXPECT_TRUE(engine::UiAssets::Exists(engine::UiAssetKind::Sprite, icon)) << name << ": '" << icon << "'";
        EXPECT_TRUE(engine::UiAssets::Exists(engine::UiAssetKind::Sprite, button)) << name << ": '" << button << "'";
        EXPECT_NE(icon, button) << name;
    }
    EXPECT_EQ(PolymorphSkinProgress::SkinSprite(PolymorphSkin::Raptor), "");
    EXPECT_EQ(PolymorphSkinProgress::SkinButtonSprite(PolymorphSkin::None), "");
}

} // namespace
} // namespace game::testing
