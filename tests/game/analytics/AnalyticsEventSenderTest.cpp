/*
 * Drives the analytics sender through the events of a level and checks which reports leave it,
 * which level name they carry and how long the game stays paused for an answer. Both fixtures
 * install their services before a scene loads; then the level number is stored, the scene is
 * loaded, one frame runs and events are raised on the scene's Observer. LevelReports scripts the
 * publisher's answers and reads the reports from memory. ScriptedSession has both services write
 * to one journal file and compares its lines with a fixed list, so there the order matters as much
 * as the content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/analytics/AnalyticsEventSender.h"
#include "game/analytics/CurrentSessionTracker.h"
#include "game/frame/GamePause.h"
#include "game/frame/Observer.h"
#include "platform/EventJournal.h"
#include "platform/Services.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/doubles/ScriptedPublisherSdk.h"
#include "platform/publisher/SimulatedPublisherSdk.h"

namespace game::testing {
namespace {

using nlohmann::json;

// The watchdog time goes into the scene text as a component field, so a test can shorten the wait
// for an unanswered report without touching the sender.
std::string LevelScene(float watchdogSeconds = 5.0f)
{
    // nlohmann::json reads a braced list of pairs that start with a string as an object, so the
    // real lists are spelled out with json::array.
    return json{{"objects", json::array({
                    {{"name", "Frame"}, {"components", json::array({{{"type", "Observer"}}, {{"type", "UsefulMethods"}}})}},
                    {{"name", "Analytics"}, {"components", json::array({{{"type", "AnalyticsEventSender"}, {"reportWatchdogSeconds", watchdogSeconds}}})}}})}}
        .dump();
}

TEST(AnalyticsLevelName, IsTheShownLevelAndTheSceneWithTheBonusMarkOnABonusLevel)
{
    struct Case {
        int shownLevel;
        bool bonus;
        const char* scene;
        const char* expected;
    };
    // A regular level is the number, an underscore and the scene: 12 on Forest gives 12_Forest. A
    // bonus level adds .5 to the number and Bonus before the scene, so 5 on Island gives
    // 5.5_BonusIsland.
    for (const Case& c : {Case{3, false, "Forest", "3_Forest"}, Case{12, false, "Forest", "12_Forest"}, Case{5, true, "Island", "5.5_BonusIsland"},
                          Case{1, true, "Cave", "1.5_BonusCave"}})
        EXPECT_EQ(AnalyticsEventSender::MakeLevelName(c.shownLevel, c.bonus, c.scene), c.expected);
}

// A level scene over the scripted publisher SDK and the analytics SDK kept in memory.
class LevelReports : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        // Installed without a journal, so the tests read what it received from records() and not
        // from a file.
        analytics = &platform::Services::Install<platform::JsonLinesAnalytics>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base fixture is torn down while the services are still
        // installed, and they are removed last.
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }
    void Load(float watchdogSeconds = 5.0f)
    {
        // The level number has to be stored before the scene starts; it is the 3 that the tests
        // find in the reports and in 3_Forest.
        engine::Prefs::SetInt("currentUILevel", 3);
        AddScene("Forest", LevelScene(watchdogSeconds));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Forest"));
        Frames(1);
        hub = Observer::Instance();
        sender = engine::FindObjectOfType<AnalyticsEventSender>();
        ASSERT_NE(sender, nullptr);
        // The counters listen to the hub of the scene just loaded. They are not reset here, so a
        // test that calls Load more than once has to zero them itself.
        hub->OnGamePaused.Add([this] { ++paused; });
        hub->OnGameResumed.Add([this] { ++resumed; });
        // Raised last, with the listeners in place; this is what sends the start report that the
        // first test finds at index 0.
        hub->OnStartGame.Raise();
    }

    platform::ScriptedPublisherSdk* publisher = nullptr;
    platform::JsonLinesAnalytics* analytics = nullptr;
    Observer* hub = nullptr;
    AnalyticsEventSender* sender = nullptr;
    int paused = 0;
    int resumed = 0;
};

TEST_F(LevelReports, AWonLevelIsReportedWithItsShownNumberAndNameAndHoldsTheGameUntilTheAnswer)
{
    Load();
    // Set after Load, whose OnStartGame has already sent the start report, so the win is the first
    // report sent under this setting.
    publisher->levelReportAnswer = platform::ScriptedAnswer::Manual;
    hub->CallOnWinLevel();
    // The start report from Load plus the one for the win. A start carries an empty name, while
    // the completion carries the full level name.
    ASSERT_EQ(publisher->levelReports().size(), 2u);
    EXPECT_EQ(publisher->levelReports()[0], (platform::LevelReport{platform::LevelReport::Kind::Started, 3, ""}));
    EXPECT_EQ(publisher->levelReports()[1], (platform::LevelReport{platform::LevelReport::Kind::Completed, 3, "3_Forest"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(paused, 1);
    // 60 frames are one second, well inside the default watchdog of 5 seconds, so the sender must
    // still be waiting and only the answer below can end the pause.
    Frames(60);
    EXPECT_TRUE(sender->IsWaitingForReport());
    publisher->AnswerReport(0);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(resumed, 1);
    for (const platform::AnalyticsRecord& record : analytics->records())
        EXPECT_EQ(record.text.find("Win"), std::string::npos) << "no design event for the win itself: " << record.text;
}

// The publisher SDK never answers (A-21) or answers late or twice; an ad may open meanwhile.
struct AnswerCase {
    const char* name;
    platform::ScriptedAnswer answer;
    bool adOpensBeforeTheAnswer;
    // The time scale expected once the watchdog time is over: 1 when the report held the only
    // pause, 0 when the ad still holds its own.
    float scaleAfterWatchdog;
};

TEST_F(LevelReports, TheReportsPauseEndsOnceByTheAnswerOrByTheWatchdogAndNeverLiftsAnAdsPause)
{
    const std::vector<AnswerCase> cases{
        {"never answered: the watchdog resumes", platform::ScriptedAnswer::Never, false, 1.0f},
        {"answered twice: resumed once", platform::ScriptedAnswer::Twice, false, 1.0f},
        {"answered while an ad is open: the ad keeps the game paused", platform::ScriptedAnswer::Succeed, true, 0.0f},
        {"never answered while an ad is open: the watchdog leaves the ad's pause", platform::ScriptedAnswer::Never, true, 0.0f},
    };
    for (const AnswerCase& c : cases) {
        // Each row loads the scene again and subscribes to its hub, so the counts of the row
        // before must go first.
        paused = resumed = 0;
        Load(2.0f);
        publisher->levelReportAnswer = c.answer;
        // A pause belongs to the object that asked for it. The ad needs an object of its own, so
        // that ending the report's pause and ending the ad's are separate steps.
        engine::GameObject& ad = engine::GameObject::Create("Ad");
        hub->CallOnLoseLevel();
        if (c.adOpensBeforeTheAnswer)
            hub->PauseGame(ad);
        // 122 frames, two more than the 2-second watchdog lasts at 60 frames a second. The time
        // scale is 0 meanwhile, so the watchdog has to count unscaled time to run out at all.
        Frames(2 * 60 + 2);
        EXPECT_FALSE(sender->IsWaitingForReport()) << c.name;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scaleAfterWatchdog) << c.name;
        if (c.adOpensBeforeTheAnswer) {
            hub->ResumeGame(ad);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << c.name;
        }
        // One pause and one resume even with two holders: the events mark the first holder coming
        // and the last one leaving, not the holders themselves.
        EXPECT_EQ(paused, 1) << c.name;
        EXPECT_EQ(resumed, 1) << c.name;
        // The warning must appear in the rows that are never answered and be absent from the
        // others, including the one where the ad outlasts the answer.
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Warning, "has not answered the report of 3_Forest"), c.answer == platform::ScriptedAnswer::Never) << c.name;
        // Without this, the warning of a row that is never answered would still be found in the
        // row after it.
        engine::Log::ClearRecent();
    }
}

TEST_F(LevelReports, AReportStillPendingWhenTheLevelGoesLeavesNoPauseInTheNextScene)
{
    Load();
    publisher->levelReportAnswer = platform::ScriptedAnswer::Never;
    hub->CallOnWinLevel();
    AddScene("Next", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Next"));
    // A single frame is far less than the 5-second watchdog, so the pause must have ended because
    // its scene went and not because time ran out.
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The time scale alone could be 1 while a holder is still listed, so the list of holders is
    // checked as well.
    EXPECT_FALSE(GamePause::AnyHolds(PauseKind::Pause));
}

// A run of three levels over the in-process stand-ins, read back from the file they write.
class ScriptedSession : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        file = std::filesystem::path(::testing::TempDir()) / "spellhands-session-analytics.jsonl";
        // Lines left behind by an interrupted run would otherwise be able to upset the count and
        // the order.
        std::filesystem::remove(file);
        // Both services share this one journal, which puts publisher reports and design events
        // into a single file in the order they happen.
        auto journal = std::make_shared<platform::EventJournal>(file);
        platform::Services::Install<platform::SimulatedPublisherSdk>(platform::PublisherSettings{}, true, journal);
        platform::Services::Install<platform::JsonLinesAnalytics>(journal);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        // The services were given the journal, so they go before its file is deleted.
        platform::Services::UninstallAll();
        std::filesystem::remove(file);
    }

    void Play(const std::string& scene, int shownLevel)
    {
        engine::Prefs::SetInt("currentUILevel", shownLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Frames(1);
        // Each level scene brings its own Observer, so the pointer is fetched anew after the load
        // and the one from the previous level must not be used again.
        hub = Observer::Instance();
        hub->OnStartGame.Raise();
    }

    // The fields a reader rebuilds the session from; frame and time stamps left out.
    [[nodiscard]] std::vector<json> ReadBack() const
    {
        std::vector<json> lines;
        // The loop takes each line by value, so fields can be erased from the copy.
        for (json line : platform::EventJournal::ReadLines(file)) {
            line.erase("frame");
            line.erase("realTime");
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path file;
    Observer* hub = nullptr;
};

TEST_F(ScriptedSession, TheAnalyticsFileHoldsEveryReportAndDesignEventInOrder)
{
    // The tracker is placed in the boot scene and in none of the levels, so its counts have to
    // outlive the scene changes that follow.
    AddScene("0Preload", R"({"objects": [{"name": "Session", "components": [{"type": "CurrentSessionTracker"}]}]})");
    for (const char* scene : {"Forest", "Island", "Cave"})
        AddScene(scene, LevelScene());
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    Frames(2);

    Play("Forest", 1);
    EXPECT_EQ(CurrentSessionTracker::RegularLevelsPassed(), 0);
    hub->OnHoldAttack.Raise();
    hub->OnTapAttack.Raise();
    hub->CallOnWinLevel();
    Frames(2);
    hub->OnFullProgressGun.Raise(GunType::LightningGun);
    hub->OnPlayerUnlockedGun.Raise(GunType::LightningGun);
    hub->OnLoadNextScene.Raise();

    Play("Island", 2);
    hub->OnPlayerSelectedGun.Raise(GunType::LightningGun);
    hub->CallOnLoseLevel();
    Frames(2);
    // A restart, not a request for the next scene: Island is played again as level 2 and the
    // passed count does not move.
    hub->OnRestartScene.Raise();

    Play("Island", 2);
    hub->OnPlayerUnlockedHandsSkin.Raise(HandsSkin::Cyber);
    hub->OnPlayerSelectedHandsSkin.Raise(HandsSkin::Cyber);
    hub->CallOnWinLevel();
    Frames(2);
    hub->OnLoadNextScene.Raise();

    Play("Cave", 3);
    // Forest and the second Island run asked for the next scene, which makes 2; the lost run added
    // nothing.
    EXPECT_EQ(CurrentSessionTracker::RegularLevelsPassed(), 2) << "the restart is no next level";
    EXPECT_EQ(CurrentSessionTracker::PreviousSceneName(), "Island");

    // A start writes three lines: the scene, the level and the element. Four starts give 12, the
    // first run adds 5, the lost one 2 and the repeated one 3, together 22. Asking for the next
    // scene or a restart writes no line.
    const std::vector<json> expected{
        {{"type", "designEvent"}, {"name", "StartScene_Forest"}},
        {{"type", "levelStarted"}, {"level", 1}},
        {{"type", "designEvent"}, {"name", "Start_Element_FireGun"}},
        {{"type", "designEvent"}, {"name", "HoldAttackUsed_Forest"}},
        {{"type", "designEvent"}, {"name", "TapAttackUsed_Forest"}},
        {{"type", "levelCompleted"}, {"level", 1}, {"name", "1_Forest"}},
        {{"type", "designEvent"}, {"name", "FullProgress_Element_LightningGun"}},
        {{"type", "designEvent"}, {"name", "Unlocked_Element_LightningGun"}},
        {{"type", "designEvent"}, {"name", "StartScene_Island"}},
        {{"type", "levelStarted"}, {"level", 2}},
        {{"type", "designEvent"}, {"name", "Start_Element_FireGun"}},
        {{"type", "designEvent"}, {"name", "Selected_Element_LightningGun"}},
        {{"type", "levelFailed"}, {"level", 2}, {"name", "2_Island"}},
        {{"type", "designEvent"}, {"name", "StartScene_Island"}},
        {{"type", "levelStarted"}, {"level", 2}},
        {{"type", "designEvent"}, {"name", "Start_Element_FireGun"}},
        {{"type", "designEvent"}, {"name", "Unlocked_Skin_Cyber"}},
        {{"type", "designEvent"}, {"name", "Selected_Skin_Cyber"}},
        {{"type", "levelCompleted"}, {"level", 2}, {"name", "2_Island"}},
        {{"type", "designEvent"}, {"name", "StartScene_Cave"}},
        {{"type", "levelStarted"}, {"level", 3}},
        {{"type", "designEvent"}, {"name", "Start_Element_FireGun"}},
    };
    const std::vector<json> lines = ReadBack();
    // Fatal, because the loop below indexes lines by the length of expected. On a mismatch the
    // whole file is printed.
    ASSERT_EQ(lines.size(), expected.size()) << json(lines).dump(1);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

} // namespace
} // namespace game::testing
