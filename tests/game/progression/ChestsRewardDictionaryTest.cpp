/*
 * Opens chests by number and checks the kind and content of the reward. Ownership is written to
 * the preferences as progress flags, then the fixture builds a dictionary, and the reward is read
 * from the returned variant. Flags are set before the dictionary is loaded throughout. A reward
 * that can't be given, because it is owned or its table is empty, is expected to turn into money.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/ChestsRewardDictionary.h"
#include "game/progression/GunProgress.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/progression/ProgressionFixture.h"

namespace game::testing {
namespace {

// The skins a chest may give. The fixture fills the skin table from this list and also uses it to
// mark every skin as owned, so the two can't drift apart.
constexpr HandsSkin kLockable[] = {HandsSkin::Beast,     HandsSkin::Cyber,  HandsSkin::Woman, HandsSkin::Skeleton,
                                   HandsSkin::Amphibian, HandsSkin::Knight, HandsSkin::Alien, HandsSkin::Tanos};

// The shipped progression and a dictionary with the shipped shape: money 50/100/200, the
// inflation gun at chest 5 and every lockable skin.
class ChestsRewardDictionaryTest : public ProgressionFixture {
protected:
    // Builds the level, the gun and skin progress and then the dictionary. Passing false leaves
    // all three reward tables empty.
    ChestsRewardDictionary& Load(bool fullTables = true)
    {
        LoadLevel();
        AddProgression<GunProgress>("Guns");
        AddProgression<HandsSkinProgress>("Skins");
        engine::GameObject& object = engine::GameObject::Create("ChestRewards");
        // The object stays inactive while the tables are filled, so the component starts up with
        // its data in place. Adding it to an active object could let it check empty tables first.
        object.SetActive(false);
        ChestsRewardDictionary& dictionary = object.AddComponent<ChestsRewardDictionary>();
        if (fullTables) {
            dictionary.moneyRewards = {{50}, {100}, {200}};
            dictionary.gunRewards = {{5, GunType::InflationGun, "gun"}};
            for (HandsSkin skin : kLockable)
                dictionary.skinRewards.push_back({skin, std::string(engine::EnumName(skin))});
        }
        object.SetActive(true);
        return dictionary;
    }
    static void Own(HandsSkin skin) { PreferenceKeys::SetMemberFlag(skin, PreferenceKeys::kProgress); }
    static void OwnAllSkins()
    {
        for (HandsSkin skin : kLockable)
            Own(skin);
    }
};

TEST_F(ChestsRewardDictionaryTest, EachChestNumberGivesItsScheduledKindAndOwnedRewardsFallThroughToMoney)
{
    struct Case {
        const char* what;
        int chest;
        bool gunOwned;
        bool skinsOwned;
        ChestRewardType expected;
    };
    // Chest 5 is the gun's entry in the table, while 12 and 60 are skin chests and 13 is not. The
    // owned rows repeat chests 5 and 12, so only ownership can explain the change to money.
    const Case cases[] = {
        {"an ordinary chest", 1, false, false, ChestRewardType::Money},
        {"the gun's chest", 5, false, false, ChestRewardType::Gun},
        {"the gun's chest with the gun bought before", 5, true, false, ChestRewardType::Money},
        {"the first skin chest", 12, false, false, ChestRewardType::Skin},
        {"the last skin chest", 60, false, false, ChestRewardType::Skin},
        {"a skin chest with every skin owned", 12, false, true, ChestRewardType::Money},
        {"one past a skin chest", 13, false, false, ChestRewardType::Money},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Progress flags outlive a dictionary, so without this a gun or skin owned in one row
        // would still be owned in the next.
        engine::Prefs::DeleteAll();
        if (c.gunOwned)
            PreferenceKeys::SetMemberFlag(GunType::InflationGun, PreferenceKeys::kProgress);
        if (c.skinsOwned)
            OwnAllSkins();
        const ChestsRewardDictionary& dictionary = Load();
        EXPECT_EQ(RewardType(dictionary.GetRewardByChestNumber(c.chest)), c.expected);
    }
}

// Two of the eight skins are owned, which leaves six to be drawn. Asking std::get for the wrong
// kind throws, so each draw also confirms that chest 7 gives money and chest 24 a skin.
TEST_F(ChestsRewardDictionaryTest, MoneyComesFromTheTableAndASkinChestGivesOnlySkinsNotOwned)
{
    Own(HandsSkin::Beast);
    Own(HandsSkin::Cyber);
    const ChestsRewardDictionary& dictionary = Load();
    std::set<int> amounts;
    std::set<HandsSkin> skins;
    // The draws are random, so the number is large enough that missing one of three amounts or six
    // skins is very unlikely when the odds are even.
    for (int draw = 0; draw < 200; ++draw) {
        amounts.insert(std::get<MoneyChestReward>(dictionary.GetRewardByChestNumber(7)).amount);
        skins.insert(std::get<SkinChestReward>(dictionary.GetRewardByChestNumber(24)).skinType);
    }
    EXPECT_EQ(amounts, (std::set<int>{50, 100, 200}));
    EXPECT_EQ(skins.count(HandsSkin::Beast) + skins.count(HandsSkin::Cyber), 0U);
    EXPECT_EQ(skins.size(), 6U);
}

TEST_F(ChestsRewardDictionaryTest, EmptyTablesAreLoggedAndStillOpenChestsWithoutHanging)
{
    engine::Log::ClearRecent();
    const ChestsRewardDictionary& dictionary = Load(false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "moneyRewards is empty"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "no entry for Tanos"));
    // Chest 12 finds no skin and falls back to money, and the empty money table then gives an
    // amount of 0 instead of failing.
    EXPECT_EQ(std::get<MoneyChestReward>(dictionary.GetRewardByChestNumber(12)).amount, 0) << "a skin chest with no skin table";
}

} // namespace
} // namespace game::testing
