/*
 * Checks how a number is put into a translated text: ReplaceNumber on plain strings, then
 * LocalizedNumberText when no table is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/localization/Localization.h"
#include "game/GameFixture.h"
#include "game/ui/LocalizedNumberText.h"

namespace game::testing {
namespace {

TEST(LocalizedNumberTextTest, EveryNumberMarkIsReplacedAsPlainTextAndEverythingElseStaysAsTranslated)
{
    struct Row {
        const char* text;
        long long number;
        const char* shown;
    };
    // Braces must pass through untouched, which a format function would not allow. 2147483648 is
    // one more than a 32-bit int holds. The mark must match in case and have its closing bracket
    // to be replaced.
    const Row rows[] = {
        {"LEVEL [Number]", 3, "LEVEL 3"},
        {"第[Number]关解锁", 12, "第12关解锁"},
        {"{0} [Number] {", 7, "{0} 7 {"},
        {"[Number]/[Number]", 2147483648LL, "2147483648/2147483648"},
        {"MAX LEVEL", 5, "MAX LEVEL"},
        {"[number] [Number", 1, "[number] [Number"},
        {"", 1, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ReplaceNumber(row.text, row.number), row.shown) << row.text;
}

using LocalizedNumberTextLookupTest = GameFixture;

TEST_F(LocalizedNumberTextLookupTest, AKeyWithoutATableShowsTheKey)
{
    engine::Localization::Unload();
    EXPECT_EQ(LocalizedNumberText("Upgrade.Level", 4), "Upgrade.Level");
}

} // namespace
} // namespace game::testing
