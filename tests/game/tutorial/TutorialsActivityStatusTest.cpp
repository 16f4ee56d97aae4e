/*
 * Checks the rules that decide whether a hint may show and which attacks stay available meanwhile.
 * A hint needs the status object, its own shown level, the local and remote switches, and a shown
 * flag that is not yet set. The attack modes depend on the remote variant together with the name
 * of the hint displayed last. The last test leaves the made-up setups and compares the shipped
 * boot scene with the hints in the first shipped level.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "game/enemies/Enemy.h"
#include "game/player/AttackModes.h"
#include "game/player/ControlPoint.h"
#include "game/player/Player.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/TutorialHint.h"

namespace game::testing {
namespace {

constexpr std::string_view kTap = GameConstants::TapTutorialName;
constexpr std::string_view kHold = GameConstants::HoldTutorialName;

class TutorialsActivityStatusTest : public TutorialFixture {};

TEST_F(TutorialsActivityStatusTest, AHintShowsOnItsLevelOnlyWhileSwitchedOnEverywhereAndNotYetShown)
{
    // One combination of the conditions; `what` is printed when its row fails.
    struct Row {
        const char* what;
        int remote;
        bool enabled;
        int shownLevel;
        bool alreadyShown;
        bool canShow;
    };
    // The first row passes on all conditions and the next four break one each. The last two change
    // only the remote value: 2 limits attacks but not hints, and the unknown 9 behaves like 0.
    const Row rows[] = {
        {"its level, fresh", 0, true, 1, false, true},
        {"another level", 0, true, 2, false, false},
        {"already shown", 0, true, 1, true, false},
        {"switched off locally", 0, false, 1, false, false},
        {"switched off remotely", 1, true, 1, false, false},
        {"a restricting variant still shows", 2, true, 1, false, true},
        {"a value no variant knows plays the control", 9, true, 1, false, true},
    };
    for (const Row& row : rows) {
        Restart();
        // Stored values survive Restart, so they are wiped for each row. Otherwise the flag set by
        // "already shown" would still stand at the "restricting variant" row, which expects the
        // hint to show.
        engine::Prefs::DeleteAll();
        Boot(row.remote, row.enabled);
        PlayShownLevel(row.shownLevel);
        if (row.alreadyShown)
            TutorialsActivityStatus::SetTutorialShown(kTap);
        EXPECT_EQ(TutorialsActivityStatus::CanShowTutorial(kTap), row.canShow) << row.what;
    }
}

TEST_F(TutorialsActivityStatusTest, AHintWithoutALevelPairNeverShowsAndIsReported)
{
    Boot(0);
    EXPECT_FALSE(TutorialsActivityStatus::CanShowTutorial("TutorialHand_UNKNOWN"));
    // The error has to contain the hint's name, so that the missing pair can be found from the
    // log.
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "TutorialHand_UNKNOWN"));
}

TEST_F(TutorialsActivityStatusTest, WithoutTheStatusObjectNoHintShows)
{
    // Boot is left out on purpose, so no status object exists. The level is right for the tap
    // hint, which leaves the missing object as the reason for the refusal.
    PlayShownLevel(1);
    EXPECT_FALSE(TutorialsActivityStatus::CanShowTutorial(kTap));
}

TEST_F(TutorialsActivityStatusTest, TheRestrictingVariantsHoldThePlayerToTheAttackOfTheHintShownLast)
{
    struct Row {
        int remote;
        std::string_view shownLast;
        bool tap, hold;
    };
    // Variant 2 takes away the hold during the tap hint and nothing else. Variant 3 works both
    // ways: tap only after the tap hint, hold only after the hold hint. An empty name means no
    // hint was shown yet, and then both attacks work.
    const Row rows[] = {
        {0, kTap, true, true},   {0, kHold, true, true},  {1, kTap, true, true},   {2, kTap, true, false}, {2, kHold, true, true},
        {3, kTap, true, false},  {3, kHold, false, true}, {3, "", true, true},     {2, "", true, true},
    };
    for (const Row& row : rows) {
        Restart();
        Boot(row.remote);
        TutorialsActivityStatus::SetCurrentDisplayTutorial(std::string(row.shownLast));
        EXPECT_EQ(AttackModes::IsTapAttackAvailable(), row.tap) << "remote " << row.remote << " last " << row.shownLast;
        EXPECT_EQ(AttackModes::IsHoldAttackAvailable(), row.hold) << "remote " << row.remote << " last " << row.shownLast;
    }
}

TEST_F(TutorialsActivityStatusTest, TheShownFlagIsKeptOverARestartOfTheGame)
{
    Boot(0);
    PlayShownLevel(1);
    TutorialsActivityStatus::SetTutorialShown(kTap);
    // Restart drops the running game but keeps the stored values, which is where the flag has to
    // come from after the second Boot.
    Restart();
    Boot(0);
    EXPECT_TRUE(TutorialsActivityStatus::IsTutorialAlreadyShown(kTap));
    EXPECT_FALSE(TutorialsActivityStatus::IsTutorialAlreadyShown(kHold));
    EXPECT_FALSE(TutorialsActivityStatus::CanShowTutorial(kTap));
}

TEST_F(TutorialsActivityStatusTest, EveryShippedHintHasItsLevelAndTheTapHintsLevelOpensOnAnEnemy)
{
    std::ifstream boot(std::string(SPELLHANDS_CONTENT_DIR) + "/scenes/0Preload.json");
    const nlohmann::json bootScene = nlohmann::json::parse(boot);
    std::map<std::string, int> levels;
    // Objects without components count as having an empty list, but a status component without its
    // pairs or their keys throws and fails the test. Only top-level objects are searched, so the
    // component must not move into a child.
    for (const auto& object : bootScene.at("objects"))
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "TutorialsActivityStatus")
                for (const auto& pair : component.at("tutorsShowLevelPairs"))
                    levels[pair.at("TutorialName").get<std::string>()] = pair.at("ShowLevel").get<int>();

    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01_Training"));
    Frames(1); // the level's interface is made by its switch at the first frame
    // Inactive hints are included, since they start hidden. The number 4 is fixed and has to be
    // raised when the level gains a hint.
    const std::vector<TutorialHint*> hints = engine::FindObjectsOfType<TutorialHint>(true);
    ASSERT_EQ(hints.size(), 4u);
    for (const TutorialHint* hint : hints)
        EXPECT_EQ(levels.count(hint->gameObject().name()), 1u) << hint->gameObject().name() << " has no level in the boot scene";
    // Indexing a missing name gives 0, so a lost pair fails here as a wrong level.
    EXPECT_EQ(levels[std::string(kTap)], 1);
    EXPECT_EQ(levels[std::string(kHold)], 2);

    const Player& player = *engine::FindObjectOfType<Player>();
    // Must come before front(), which is undefined on an empty list.
    ASSERT_FALSE(player.ControlPoints().empty());
    const ControlPoint* first = player.ControlPoints().front().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponentInChildren<Enemy>(), nullptr) << "the tap hint points at the first point's first enemy";
}

} // namespace
} // namespace game::testing
