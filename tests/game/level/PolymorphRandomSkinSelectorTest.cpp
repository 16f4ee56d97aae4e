/*
 * Draws random polymorph figures from small tables and checks that the choice written to the
 * preferences is always one the player may use. Ownership is a flag per figure in the same store,
 * so each case has to set up the store before drawing. The draw reports whether it found a
 * candidate, and without one it leaves the stored choice alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/PreferenceKeys.h"
#include "game/level/PolymorphRandomSkinSelector.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "game/progression/ProgressionData.h"

namespace game::testing {
namespace {

using PolymorphRandomSkinSelectorTest = GameFixture;

// Every figure gets the same step values, since these tests vary only which figures are in the
// table.
std::unique_ptr<ProgressionData> Table(const std::vector<PolymorphSkin>& skins)
{
    auto data = std::make_unique<ProgressionData>();
    for (PolymorphSkin skin : skins)
        data->polymorphSkinsProgression.push_back(PolymorphSkinProgressionStep{skin, 10, "", ""});
    return data;
}

// The fallback of -5 keeps a missing key from passing for a figure stored as 0.
PolymorphSkin Chosen() { return static_cast<PolymorphSkin>(engine::Prefs::GetInt(PreferenceKeys::PrefsCurrentPolymorphSkin, -5)); }

TEST_F(PolymorphRandomSkinSelectorTest, OnlyOwnedFiguresAreChosenAndEachOfThemComes)
{
    // Gift is expected without being listed as owned, so it needs no flag, while None is never
    // drawn even when the table holds it.
    struct Row {
        std::vector<PolymorphSkin> table;
        std::vector<PolymorphSkin> owned;
        std::set<PolymorphSkin> expected;
    };
    const Row rows[] = {
        {{PolymorphSkin::Gift, PolymorphSkin::Snowman, PolymorphSkin::Cat}, {}, {PolymorphSkin::Gift}},
        {{PolymorphSkin::Gift, PolymorphSkin::Snowman, PolymorphSkin::Cat, PolymorphSkin::Dragon},
         {PolymorphSkin::Cat, PolymorphSkin::Dragon},
         {PolymorphSkin::Gift, PolymorphSkin::Cat, PolymorphSkin::Dragon}},
        {{PolymorphSkin::None, PolymorphSkin::Sheep}, {PolymorphSkin::Sheep}, {PolymorphSkin::Sheep}},
    };
    for (const Row& row : rows) {
        // Wipes the flags of the row before; Cat and Dragon would otherwise stay owned in the
        // third row.
        engine::Prefs::DeleteAll();
        for (PolymorphSkin skin : row.owned)
            PreferenceKeys::SetMemberFlag(skin, PreferenceKeys::kIsUnlocked);
        const std::unique_ptr<ProgressionData> data = Table(row.table);
        std::set<PolymorphSkin> seen;
        // Enough draws for each candidate to turn up: with three equally likely figures, the
        // chance of missing one in 200 is practically nil.
        for (int draw = 0; draw < 200; ++draw) {
            ASSERT_TRUE(PolymorphRandomSkinSelector::ChooseRandomSkin(*data));
            seen.insert(Chosen());
        }
        EXPECT_EQ(seen, row.expected);
    }
}

TEST_F(PolymorphRandomSkinSelectorTest, ATableWithoutAnOwnedFigureKeepsTheChosenOne)
{
    // Gift is the stored choice but is in neither table, so there is no candidate and it must
    // still be stored after both calls.
    engine::Prefs::SetInt(PreferenceKeys::PrefsCurrentPolymorphSkin, static_cast<int>(PolymorphSkin::Gift));
    EXPECT_FALSE(PolymorphRandomSkinSelector::ChooseRandomSkin(*Table({PolymorphSkin::Tiger, PolymorphSkin::Raptor})));
    EXPECT_FALSE(PolymorphRandomSkinSelector::ChooseRandomSkin(*Table({})));
    EXPECT_EQ(Chosen(), PolymorphSkin::Gift);
}

} // namespace
} // namespace game::testing
