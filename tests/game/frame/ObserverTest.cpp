/*
 * Checks the hub that tells the rest of the game how a level starts, pauses and ends. OnStartGame
 * launches the game, and the first win or loss after that is passed on and ends it, so later calls
 * have no effect until the next start. Pause and gun selection each hold the time scale down, and
 * the launch flag follows the gun selection. The fixture records outcomes in the order in which
 * the hub raises them.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"

namespace game::testing {
namespace {

class Hub : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Level", R"({"objects": [{"name": "Hub", "components": [{"type": "Observer"}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        // Lets the hub start and add its own launch handler; OnStartGame raised earlier would not
        // launch the game.
        Frames(1);
        hub = Observer::Instance();
        ASSERT_NE(hub, nullptr);
        hub->OnWinLevel.Add([this] { outcomes.push_back("win"); });
        hub->OnLoseLevel.Add([this] { outcomes.push_back("lose"); });
    }
    Observer* hub = nullptr;
    std::vector<std::string> outcomes;
};

TEST_F(Hub, TheFirstOutcomeEndsTheLevelAndEveryLaterCallDoesNothing)
{
    struct Case {
        const char* name;
        bool start;
        std::function<void(Observer&)> calls;
        std::vector<std::string> expected;
    };
    // The cases share one hub, and raising OnStartGame is what opens it for a new outcome. The
    // case without a start therefore also shows that the level ended before it stays ended.
    const std::vector<Case> cases = {
        {"win then lose", true, [](Observer& h) { h.CallOnWinLevel(); h.CallOnLoseLevel(); }, {"win"}},
        {"lose then win", true, [](Observer& h) { h.CallOnLoseLevel(); h.CallOnWinLevel(); }, {"lose"}},
        {"win before the game started", false, [](Observer& h) { h.CallOnWinLevel(); }, {}},
        {"two wins", true, [](Observer& h) { h.CallOnWinLevel(); h.CallOnWinLevel(); }, {"win"}},
    };
    for (const Case& c : cases) {
        outcomes.clear();
        if (c.start)
            hub->OnStartGame.Raise();
        c.calls(*hub);
        EXPECT_EQ(outcomes, c.expected) << c.name;
        EXPECT_FALSE(hub->IsGameLaunched()) << c.name;
    }
}

TEST_F(Hub, ADelayedWinWaitsInRealTimeAndLosesToALossWithinTheDelay)
{
    hub->OnStartGame.Raise();
    hub->CallOnWinLevel(1.0f);
    hub->PauseGame();
    // At sixty frames a second this stops one frame short of the delay of 1.0, and the next frame
    // completes it.
    Frames(59);
    EXPECT_TRUE(outcomes.empty());
    Frames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"win"}) << "real time runs while the game is paused";

    hub->ResumeGame();
    outcomes.clear();
    hub->OnStartGame.Raise();
    hub->CallOnWinLevel(1.0f);
    Frames(30);
    // The loss comes halfway through the delay. The sixty frames after it run past the moment the
    // win was due, so a win that was still pending would show up in the list.
    hub->CallOnLoseLevel();
    Frames(60);
    EXPECT_EQ(outcomes, std::vector<std::string>{"lose"});
}

TEST_F(Hub, PauseAndGunSelectionSetTheTimeScaleAndTheLaunchFlag)
{
    int paused = 0;
    int resumed = 0;
    hub->OnGamePaused.Add([&] { ++paused; });
    hub->OnGameResumed.Add([&] { ++resumed; });
    hub->OnStartGame.Raise();
    EXPECT_TRUE(hub->IsGameLaunched());

    hub->OnGunSelection();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.001f);
    EXPECT_FALSE(hub->IsGameLaunched());
    hub->PauseGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Resuming goes back to the scale that held before the pause, which is the slow one of the gun
    // choice and not 1.
    hub->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.001f) << "the gun choice still holds the game nearly still";
    EXPECT_FALSE(hub->IsGameLaunched()) << "only the gun choice launches the game again";
    hub->OnGunSelected();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hub->IsGameLaunched());
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(Hub, EveryEventHasADefaultHandlerAndSomeLogTheirName)
{
    engine::Log::ClearRecent();
    hub->OnChestKeyUsed.Raise();
    hub->OnTapAttack.Raise();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "OnChestKeyUsed"));
    // A newly made hub has one handler on the event before anything is added, so raising it is
    // never without a listener.
    EXPECT_EQ(Observer().OnMoneyChanged.Count(), 1u);
}

TEST_F(Hub, HandlersAddedAtCreationRunBeforeTheHubsOwnStartHandler)
{
    // The hub adds its launch handler at start, after the handlers added on creation.
    AddScene("Order", R"({"objects": [{"name": "Hub", "components": [{"type": "Observer"}]}]})");
    engine::SceneManager::LoadSceneNow("Order");
    Observer* fresh = Observer::Instance();
    // Starts as true, so the false expected below proves that the handler ran and ran before the
    // launch.
    bool launchedWhenCalled = true;
    fresh->OnStartGame.Add([&] { launchedWhenCalled = fresh->IsGameLaunched(); });
    Frames(1);
    fresh->OnStartGame.Raise();
    EXPECT_FALSE(launchedWhenCalled);
    EXPECT_TRUE(fresh->IsGameLaunched());
}

} // namespace
} // namespace game::testing
