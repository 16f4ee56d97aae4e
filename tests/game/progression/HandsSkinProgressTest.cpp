/*
 * Checks the unlocking of hand skins, where the count rises as soon as OnWinLevel is raised, with
 * no scene change in between. The fixture loads a level, listens for owned skins and then adds a
 * HandsSkinProgress. Flags and counts live in engine::Prefs, so a test spans several levels by
 * loading again. Being in the shop and being owned are separate states, and the tests follow both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/ui/UiAssets.h"
#include "game/frame/Observer.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/progression/ProgressionFixture.h"

namespace game::testing {
namespace {

class HandsSkinProgressTest : public ProgressionFixture {
protected:
    HandsSkinProgress& LoadLevelWithProgress()
    {
        LoadLevel();
        Observer::Instance()->OnPlayerUnlockedHandsSkin.Add([this](HandsSkin skin) { unlocked.push_back(skin); });
        return AddProgression<HandsSkinProgress>();
    }

    [[nodiscard]] static std::vector<HandsSkin> Skins(bool (*state)(HandsSkin))
    {
        std::vector<HandsSkin> skins;
        // None is an enumerator but no skin, so it is left out of the questions.
        for (const auto& [skin, name] : engine::EnumNames<HandsSkin>::kMembers)
            if (skin != HandsSkin::None && state(skin))
                skins.push_back(skin);
        return skins;
    }

    std::vector<HandsSkin> unlocked;
};

TEST_F(HandsSkinProgressTest, AFreshInstallWearsTheStandardHandsAndWaitsForTheNextSkin)
{
    LoadLevelWithProgress();
    EXPECT_EQ(Skins(&HandsSkinProgress::IsHandsSkinUnlockedToUse), std::vector<HandsSkin>{HandsSkin::Standard});
    EXPECT_EQ(Skins(&HandsSkinProgress::IsHandsSkinUnlockedToShop), std::vector<HandsSkin>{HandsSkin::Standard});
    EXPECT_EQ(HandsSkinProgress::NextHandsSkinToUnlockToShop(), HandsSkin::Beast);
    EXPECT_EQ(HandsSkinProgress::NextHandsSkinProgress(), 0);
    EXPECT_EQ(HandsSkinProgress::HandsSkinCost(HandsSkin::Beast), 500);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));
}

// Standard(0), Beast(2, free), Cyber(1): only the next skin is tested, even when a later one
// needs fewer wins; a free skin still waits in the shop; with all in the shop, Standard comes
// round again at once.
TEST_F(HandsSkinProgressTest, OnlyTheNextSkinIsTestedAndReachingTheShopGivesNothingAway)
{
    // The table is edited before a level is loaded, so the HandsSkinProgress added there works
    // with the changed steps.
    ProgressionData& data = OwnTables();
    data.handsSkinProgression = {{HandsSkin::Standard, 0, 0}, {HandsSkin::Beast, 2, 0}, {HandsSkin::Cyber, 1, 300}};
    struct Row {
        int progress;
        std::vector<HandsSkin> inShop;
        HandsSkin next;
    };
    // Win 1 gives 1: Beast needs 2, and Cyber, which needs only 1, is not looked at. Win 2 gives
    // 2, Beast enters and the count returns to 0. Win 3 gives 1, enough for Cyber. At win 4
    // Standard is next with a need of 0, so the count goes straight back to 0.
    const Row afterWin[] = {
        {1, {HandsSkin::Standard}, HandsSkin::Beast},
        {0, {HandsSkin::Standard, HandsSkin::Beast}, HandsSkin::Cyber},
        {0, {HandsSkin::Standard, HandsSkin::Beast, HandsSkin::Cyber}, HandsSkin::Standard},
        {0, {HandsSkin::Standard, HandsSkin::Beast, HandsSkin::Cyber}, HandsSkin::Standard},
    };
    int win = 0;
    for (const Row& row : afterWin) {
        ++win;
        // A fresh level for each win, because one HandsSkinProgress counts a single win.
        LoadLevelWithProgress();
        Observer::Instance()->OnWinLevel.Raise();
        EXPECT_EQ(HandsSkinProgress::NextHandsSkinProgress(), row.progress) << "win " << win;
        std::vector<HandsSkin> inShop;
        for (HandsSkin skin : {HandsSkin::Standard, HandsSkin::Beast, HandsSkin::Cyber})
            if (HandsSkinProgress::IsHandsSkinUnlockedToShop(skin))
                inShop.push_back(skin);
        EXPECT_EQ(inShop, row.inShop) << "win " << win;
        EXPECT_EQ(HandsSkinProgress::NextHandsSkinToUnlockToShop(), row.next) << "win " << win;
    }
    EXPECT_FALSE(HandsSkinProgress::IsHandsSkinUnlockedToUse(HandsSkin::Beast)) << "a free skin in the shop is not worn";
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(engine::Prefs::GetInt("StandardProgressToShop", 0), 1) << "Standard's shop flag set again";
}

TEST_F(HandsSkinProgressTest, AProgressPastTheThresholdStillUnlocksAndABelowZeroOneCountsAsNone)
{
    struct Row {
        int stored;
        int afterWin;
        bool beastInShop;
    };
    // 9 + 1 and 4 + 1 are both enough for Beast, and the surplus is dropped, not carried over to
    // Cyber. -3 is taken as 0 and becomes 1, which is too few. INT_MAX has no room for another 1
    // in an int, yet must still end as an unlock and a count of 0.
    for (const Row& row : {Row{9, 0, true}, Row{4, 0, true}, Row{-3, 1, false}, Row{INT_MAX, 0, true}}) {
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("NextHandSkinProgress", row.stored);
        LoadLevelWithProgress();
        Observer::Instance()->OnWinLevel.Raise();
        EXPECT_EQ(HandsSkinProgress::NextHandsSkinProgress(), row.afterWin) << row.stored;
        EXPECT_EQ(HandsSkinProgress::IsHandsSkinUnlockedToShop(HandsSkin::Beast), row.beastInShop) << row.stored;
        EXPECT_FALSE(HandsSkinProgress::IsHandsSkinUnlockedToShop(HandsSkin::Cyber)) << "at most one skin per win";
    }
}

TEST_F(HandsSkinProgressTest, AWinCountsOnceAndAWinOnABonusLevelCountsNothing)
{
    LoadLevelWithProgress();
    Observer::Instance()->OnWinLevel.Raise();
    Observer::Instance()->OnWinLevel.Raise();
    EXPECT_EQ(HandsSkinProgress::NextHandsSkinProgress(), 1);

    // The scene lists its own name among the loader's bonus levels, which is what makes it one. It
    // brings its own Observer, and the count of 1 carried over in the store must survive the win
    // unchanged.
    AddScene("Bonus", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"},
        {"type": "BonusLevelLoader", "bonusLevels": [{"sceneName": "Bonus"}]},
        {"type": "HandsSkinProgress", "progressionData": "data/ProgressionData.json"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Bonus"));
    Observer::Instance()->OnWinLevel.Raise();
    EXPECT_EQ(HandsSkinProgress::NextHandsSkinProgress(), 1);
}

TEST_F(HandsSkinProgressTest, AnOwnedSkinIsWornAtOnceAndAllOwnedIgnoresNone)
{
    HandsSkinProgress& progress = LoadLevelWithProgress();
    // Ownership given directly: the skin becomes usable and selected and the event is raised,
    // while its place in the shop is left alone.
    progress.UnlockHandsSkinToUse(HandsSkin::Cyber);
    EXPECT_EQ(engine::Prefs::GetInt("LastSelectedHandSkin", -1), static_cast<int>(HandsSkin::Cyber));
    EXPECT_EQ(unlocked, std::vector<HandsSkin>{HandsSkin::Cyber});
    EXPECT_TRUE(HandsSkinProgress::IsHandsSkinUnlockedToUse(HandsSkin::Cyber));
    EXPECT_FALSE(HandsSkinProgress::IsHandsSkinUnlockedToShop(HandsSkin::Cyber)) << "bought or found, it skipped the shop";
    EXPECT_FALSE(HandsSkinProgress::IsAllHandsSkinsUnlocked());

    // Each skin is worn as it is unlocked, so the last row of the table, Tanos, ends up selected.
    // None stays unowned, and that does not spoil the all-owned answer.
    progress.UnlockAllHandsSkinsToUse();
    EXPECT_TRUE(HandsSkinProgress::IsAllHandsSkinsUnlocked());
    EXPECT_EQ(engine::Prefs::GetInt("LastSelectedHandSkin", -1), static_cast<int>(HandsSkin::Tanos)) << "the last of the table";
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "None")) << "None is not asked about";
}

TEST_F(HandsSkinProgressTest, ASkinTheTableDoesNotNameIsLockedForGood)
{
    ProgressionData& data = OwnTables();
    // Tanos is the last row, so this leaves every other skin in place.
    data.handsSkinProgression.pop_back();
    HandsSkinProgress& progress = LoadLevelWithProgress();
    engine::Prefs::SetInt("TanosProgress", 1);
    EXPECT_FALSE(HandsSkinProgress::IsHandsSkinUnlockedToUse(HandsSkin::Tanos));
    // INT_MAX for both price and count keeps the skin out of ordinary reach, and the ownership
    // flag stored above does not count either.
    EXPECT_EQ(HandsSkinProgress::HandsSkinCost(HandsSkin::Tanos), INT_MAX);
    EXPECT_EQ(HandsSkinProgress::LevelsCountToGet(HandsSkin::Tanos), INT_MAX);
    progress.UnlockHandsSkinToUse(HandsSkin::Tanos);
    EXPECT_FALSE(engine::Prefs::HasKey("LastSelectedHandSkin")) << "nothing outside the table is worn";
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "the hand skin table names no Tanos"));
    EXPECT_FALSE(HandsSkinProgress::IsAllHandsSkinsUnlocked());
}

TEST_F(HandsSkinProgressTest, EverySkinHasAPictureOfItsOwnAndNoneHasNone)
{
    LoadLevelWithProgress();
    std::set<std::string> pictures;
    for (const auto& [skin, name] : engine::EnumNames<HandsSkin>::kMembers) {
        if (skin == HandsSkin::None)
            continue;
        const std::string picture = HandsSkinProgress::HandsSkinImage(skin);
        EXPECT_TRUE(engine::UiAssets::Exists(engine::UiAssetKind::Sprite, picture)) << name << ": '" << picture << "'";
        // insert reports false for a picture already taken, so two skins cannot share one.
        EXPECT_TRUE(pictures.insert(picture).second) << name;
    }
    EXPECT_EQ(HandsSkinProgress::HandsSkinImage(HandsSkin::None), "");
}

} // namespace
} // namespace game::testing
