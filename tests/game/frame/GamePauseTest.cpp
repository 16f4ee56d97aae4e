/*
 * Checks that the game's time scale is decided by all the owners holding a pause together, not by
 * whichever acted last. Ad and report pause through the hub, settings hold GamePause directly, and
 * the gun choice slows time through the hub. A table of overlapping steps is played on one hub,
 * with the time scale compared after each step and the announced pauses and resumes after each
 * case. A last test destroys an owner that never released its hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/GamePause.h"
#include "game/frame/Observer.h"

namespace game::testing {
namespace {

// A hub and three other owners of a pause: an ad, a level report and the settings window.
class PauseOwners : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Level", R"({"objects": [{"name": "Hub", "components": [{"type": "Observer"}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
        hub = Observer::Instance();
        ASSERT_NE(hub, nullptr);
        // Records the hub's announcements in order, so a doubled or missing one shows up as a
        // different list.
        hub->OnGamePaused.Add([this] { announced.push_back("paused"); });
        hub->OnGameResumed.Add([this] { announced.push_back("resumed"); });
        // Bare objects are enough here, since they serve only as the identities under which pauses
        // are held and released.
        ad = &engine::GameObject::Create("Ad");
        report = &engine::GameObject::Create("Report");
        settings = &engine::GameObject::Create("Settings");
    }

    Observer* hub = nullptr;
    engine::GameObject* ad = nullptr;
    engine::GameObject* report = nullptr;
    engine::GameObject* settings = nullptr;
    std::vector<std::string> announced;
};

// Each action receives the hub and all three owners and uses what it needs, so steps of different
// owners can stand in one list.
struct Step {
    const char* what;
    std::function<void(Observer&, engine::Object& ad, engine::Object& report, engine::Object& settings)> act;
    float timeScale; // after the step
};

// Opening an ad, sending a report or opening settings expects 0 whatever else is held. The other
// steps take the expected scale as an argument, because it depends on who still holds the game at
// that moment.
Step AdOpens() { return {"ad opens", [](Observer& h, engine::Object& a, engine::Object&, engine::Object&) { h.PauseGame(a); }, 0.0f}; }
Step AdCloses(float after) { return {"ad closes", [](Observer& h, engine::Object& a, engine::Object&, engine::Object&) { h.ResumeGame(a); }, after}; }
Step ReportSent() { return {"report sent", [](Observer& h, engine::Object&, engine::Object& r, engine::Object&) { h.PauseGame(r); }, 0.0f}; }
Step ReportAnswered(float after) { return {"report answered", [](Observer& h, engine::Object&, engine::Object& r, engine::Object&) { h.ResumeGame(r); }, after}; }
Step SettingsOpen() { return {"settings open", [](Observer&, engine::Object&, engine::Object&, engine::Object& s) { GamePause::Hold(s, PauseKind::Freeze); }, 0.0f}; }
Step SettingsClose(float after) { return {"settings close", [](Observer&, engine::Object&, engine::Object&, engine::Object& s) { GamePause::Release(s, PauseKind::Freeze); }, after}; }
Step GunChoiceOpens(float after) { return {"gun choice opens", [](Observer& h, engine::Object&, engine::Object&, engine::Object&) { h.OnGunSelection(); }, after}; }
Step GunChosen(float after) { return {"gun chosen", [](Observer& h, engine::Object&, engine::Object&, engine::Object&) { h.OnGunSelected(); }, after}; }

// The announced list holds what the hub is expected to raise over the whole case, in order.
struct OverlapCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> announced;
};

TEST_F(PauseOwners, TheTimeScaleFollowsEveryOwnerStillHoldingTheGameWhateverTheOrder)
{
    constexpr float gun = GamePause::kGunSelectionTimeScale;
    // In the case of the ad over the gun choice the scale goes from the crawl to 0, back to the
    // crawl and then to 1. Overlapping hub pauses announce one "paused" at the first hold and one
    // "resumed" at the last release. The case with only the gun choice and settings expects no
    // announcement, since neither goes through PauseGame.
    const std::vector<OverlapCase> cases{
        {"an ad closing while the report is pending keeps the game paused",
         {ReportSent(), AdOpens(), AdCloses(0.0f), ReportAnswered(1.0f)}, {"paused", "resumed"}},
        {"a report answered while the ad is open keeps it paused",
         {AdOpens(), ReportSent(), ReportAnswered(0.0f), AdCloses(1.0f)}, {"paused", "resumed"}},
        {"settings closed under an ad keep the ad's pause",
         {SettingsOpen(), AdOpens(), SettingsClose(0.0f), AdCloses(1.0f)}, {"paused", "resumed"}},
        {"an ad over the gun choice goes back to the gun choice's crawl",
         {GunChoiceOpens(gun), AdOpens(), AdCloses(gun), GunChosen(1.0f)}, {"paused", "resumed"}},
        {"a gun chosen under settings waits for the settings",
         {GunChoiceOpens(gun), SettingsOpen(), GunChosen(0.0f), SettingsClose(1.0f)}, {}},
        {"a second close of the same ad does nothing",
         {AdOpens(), ReportSent(), AdCloses(0.0f), AdCloses(0.0f), ReportAnswered(1.0f)}, {"paused", "resumed"}},
        {"a late answer after the pause was lifted does nothing to a new ad",
         {ReportSent(), ReportAnswered(1.0f), AdOpens(), ReportAnswered(0.0f), AdCloses(1.0f)}, {"paused", "resumed", "paused", "resumed"}},
    };
    for (const OverlapCase& c : cases) {
        // The cases share the hub and the pause state, so only the record is cleared here; the
        // holds themselves must have been released by the steps of the case before.
        announced.clear();
        for (const Step& step : c.steps) {
            step.act(*hub, *ad, *report, *settings);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.timeScale) << c.name << ", after: " << step.what;
        }
        EXPECT_EQ(announced, c.announced) << c.name;
        // Also guards the next case, which would start from a wrong scale if an owner were still
        // holding.
        EXPECT_FLOAT_EQ(GamePause::TimeScale(), 1.0f) << c.name << ": every owner has let go";
    }
}

TEST_F(PauseOwners, AnOwnerThatIsDestroyedNoLongerHoldsTheGame)
{
    hub->PauseGame(*report);
    GamePause::Hold(*settings, PauseKind::Freeze);
    // Destroyed while still holding and without a Release; the frame that follows lets the removal
    // take effect.
    engine::Destroy(settings);
    Frames(1);
    // The report's pause is still in force here, so this also shows that PauseGame holds under a
    // kind other than Freeze.
    EXPECT_FALSE(GamePause::AnyHolds(PauseKind::Freeze));
    hub->ResumeGame(*report);
    // A hold left behind by the destroyed settings would keep the scale at 0 even after the report
    // has let go.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the settings that went with their scene left no pause behind";
}

} // namespace
} // namespace game::testing
