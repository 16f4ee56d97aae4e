/*
 * Wins levels in a small scene written in this test and checks after which of them the offer to
 * visit the city comes. WinLevel loads the level, sets the city switch and shows the window;
 * OffersOver repeats that over a run, answers the offers and returns the levels that had one. The
 * rhythm of the offers is kept in prefs and in a count of levels passed, so the result for a level
 * depends on those played before it and on how their offers were answered.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/city/CityFixture.h"
#include "game/city/LaunchMetaWindow.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/remote/RemoteMetaGameConfig.h"

namespace game::testing {
namespace {

// A won level's scene: the hub, the level sequencer, the switch of the city and the offer.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "LevelManager", "scenesLoadType": "Linear", "controlLevels": "data/levels/Control.json"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
                                   {"type": "RemoteMetaGameConfig", "ConfigKey": "MetaGame", "DefaultValue": 0, "MaxValue": 1}]},
  {"name": "Offer", "components": [{"type": "LaunchMetaWindow", "Container": {"ref": "box"}, "_goToCityButtons": [{"ref": "go"}], "_noThanksButton": {"ref": "no"}}],
   "children": [{"name": "Container", "id": "box", "active": false, "children": [
      {"name": "Go", "components": [{"type": "Button", "id": "go"}]},
      {"name": "No", "components": [{"type": "Button", "id": "no"}]}]}]}
]})";
// Holds a hub and nothing else: the level sequence needs scenes it can move on to, while the offer
// is looked for in Level02_Yard.
constexpr const char* kOtherLevel = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})";

class LaunchMetaWindowTest : public CityFixture {
protected:
    void SetUp() override
    {
        CityFixture::SetUp();
        AddScene("Level02_Yard", kLevel);
        AddScene("Level01_Training", kOtherLevel);
        AddScene("Level03_Depot", kOtherLevel);
        NewCity();
    }

    // Plays shown level `level` to its win and shows the offer as the window chain does.
    LaunchMetaWindow& WinLevel(int level, bool cityOn)
    {
        // Written before the load, so the scene's components find the right level when they start.
        engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, level);
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Level02_Yard"));
        Frames(1);
        RemoteMetaGameConfig* config = RemoteMetaGameConfig::Instance();
        auto* window = engine::FindObjectOfType<LaunchMetaWindow>();
        // Throws because the ASSERT macros return without a value and cannot be used in a function
        // that returns a reference.
        if (config == nullptr || window == nullptr)
            throw std::runtime_error("the level scene did not load: " + engine::SceneManager::GetActiveScene().name());
        // Has to come before Show, which decides by the switch whether to open.
        config->SetCurrentConfigValue(cityOn ? 1 : 0);
        window->Show();
        // The window belongs to the loaded scene, so the reference is good only until the next
        // scene load.
        return *window;
    }

    // The shown levels after which the offer came, accepting or declining each.
    std::vector<int> OffersOver(int levels, bool cityOn, bool accept)
    {
        std::vector<int> offered;
        for (int level = 1; level <= levels; ++level) {
            LaunchMetaWindow& window = WinLevel(level, cityOn);
            // A window that stayed closed has already passed the chain on by itself, so there is
            // no button to press.
            if (window.IsOpen()) {
                offered.push_back(level);
                (accept ? window._goToCityButtons[0] : window._noThanksButton)->Press();
            }
            // Lets the scene change asked for by the answer happen before the next level is loaded
            // over it.
            Frames(1);
        }
        return offered;
    }
};

// A number belongs when one or more whole steps lead to it from the start: 10 + 8 = 18 and 26 do,
// the start 10 does not. With a step of 0 the start is the one member, and a number before the
// start is refused.
TEST_F(LaunchMetaWindowTest, TheProgressionTableOfShownLevels)
{
    struct Row {
        int a, d, x;
        bool member;
    };
    for (const Row& row : std::vector<Row>{{0, 2, 2, true}, {0, 2, 3, false}, {0, 2, 0, false}, {10, 8, 18, true}, {10, 8, 10, false},
                                           {10, 8, 26, true}, {5, 0, 5, true}, {5, 0, 6, false}, {0, 2, -2, false}}) {
        EXPECT_EQ(LaunchMetaWindow::IsAPMember(row.a, row.d, row.x), row.member) << row.a << " " << row.d << " " << row.x;
    }
}

TEST_F(LaunchMetaWindowTest, DecliningEveryOfferItComesAfterEverySecondLevelOfTheRunButTheFirst)
{
    EXPECT_EQ(OffersOver(8, true, false), (std::vector<int>{2, 4, 6, 8}));
}

TEST_F(LaunchMetaWindowTest, WithTheCitySwitchedOffNoOfferComes)
{
    EXPECT_TRUE(OffersOver(8, false, false).empty());
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "MetaGame");
}

// The first two visits keep the step of 2, giving 2, 4 and 6. The third visit widens it to 8, so 6
// + 8 = 14 and 14 + 8 = 22 follow. The stored start has then moved to 22, the level of the fifth
// visit.
TEST_F(LaunchMetaWindowTest, FromTheThirdVisitTheOfferComesEveryEighthLevel)
{
    EXPECT_EQ(OffersOver(23, true, true), (std::vector<int>{2, 4, 6, 14, 22}));
    EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::PrefsForceLaunchPeriod), 8);
    EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::PrefsFirstProgressionMember), 22);
    EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::PrefsCurrentForceLaunchCount), 5);
}

// With a step of 1 the progression alone would allow levels 2, 3 and 4. Level 3 drops out because
// it is played straight after a visit.
TEST_F(LaunchMetaWindowTest, TheLevelJustBackFromTheCityShowsNoOffer)
{
    engine::Prefs::SetInt(PreferenceKeys::PrefsForceLaunchPeriod, 1);
    EXPECT_EQ(OffersOver(4, true, true), (std::vector<int>{2, 4}));
}

// Level 4 does get an offer when it is reached within a run, as in the declining test; here it is
// refused because the run begins with it.
TEST_F(LaunchMetaWindowTest, TheFirstLevelOfARunNeverShowsTheOffer)
{
    engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, 4);
    EXPECT_FALSE(WinLevel(4, true).IsOpen());
    EXPECT_EQ(LaunchMetaWindow::RegularLevelsPassed(), 1) << "the declined chain asked for the next level";
}

TEST_F(LaunchMetaWindowTest, GoingToTheCityMovesTheLevelSequenceOnAndOpensTheCity)
{
    // Uses up the first level of the run, which gets no offer, so that level 2 can have one.
    WinLevel(1, true)._noThanksButton->Press();
    Frames(1);
    const int indexBefore = engine::Prefs::GetInt(GameConstants::PrefsCurrentScene);
    LaunchMetaWindow& window = WinLevel(2, true);
    ASSERT_TRUE(window.IsOpen());
    int nextLevelAsked = 0;
    // Added to the hub of the level now loaded, and before the presses, so that both would be
    // counted.
    Observer::Instance()->OnLoadNextScene.Add([&] { ++nextLevelAsked; });

    window._goToCityButtons[0]->Press();
    // A second press before the scene changes must not move the sequence on again, or a level
    // would be skipped.
    window._goToCityButtons[0]->Press();
    Frames(1);

    EXPECT_EQ(nextLevelAsked, 1);
    EXPECT_EQ(engine::Prefs::GetInt(GameConstants::PrefsCurrentScene), indexBefore + 1);
    EXPECT_EQ(engine::Prefs::GetInt(GameConstants::PrefsCurrentUILevel), 3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MetaGame");
    EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::PrefsCurrentForceLaunchCount), 1);
}

} // namespace
} // namespace game::testing
