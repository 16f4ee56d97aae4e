/*
 * Wins levels against a scripted review service and checks when the store is asked for a rating
 * and how the flow ends. The flow has two steps, a request and then a launch, and the launch
 * follows only a request that succeeded. WinShownLevel plays one whole round: it stores the shown
 * level, loads the scene with a new NativeRateUs, starts and wins the level, then runs frames so
 * that the scripted answers can arrive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/publisher/NativeRateUs.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedReviewService.h"

namespace game::testing {
namespace {

constexpr const char* kLevel = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}]},
  {"name": "Rate", "components": [{"type": "NativeRateUs"}]}]})";

class RatingPrompt : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        review = &platform::Services::Install<platform::ScriptedReviewService>();
        AddScene("Level", kLevel);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }
    void WinShownLevel(int shownLevel)
    {
        // Stored before the load, so the component finds the right level number from its first
        // moment in the scene.
        engine::Prefs::SetInt("currentUILevel", shownLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
        Observer* hub = Observer::Instance();
        hub->OnStartGame.Raise();
        hub->CallOnWinLevel();
        Frames(5);
    }

    platform::ScriptedReviewService* review = nullptr;
};

TEST_F(RatingPrompt, OnlyTheWinsOfShownLevelsThreeAndTwentyAskTheStoreForARating)
{
    // The neighbours 2, 4, 19 and 21 pin the two levels exactly, and 40 shows that the prompt does
    // not return at every twentieth level.
    for (int shownLevel : {1, 2, 3, 4, 19, 20, 21, 40}) {
        // The service counts over the whole loop, so each round is judged by the difference: the
        // win of level 3 raises the count by one, that of level 4 leaves it as it was.
        const int before = review->requests();
        const std::size_t launchedBefore = review->launchedWith().size();
        WinShownLevel(shownLevel);
        const bool asks = shownLevel == 3 || shownLevel == 20;
        EXPECT_EQ(review->requests() - before, asks ? 1 : 0) << "shown level " << shownLevel;
        EXPECT_EQ(review->launchedWith().size() - launchedBefore, asks ? 1u : 0u) << "shown level " << shownLevel;
    }
}

TEST_F(RatingPrompt, AFailedStepIsLoggedWithItsErrorAndTheFlowStops)
{
    struct Case {
        const char* name;
        bool requestFails;
        const char* logged;
        // A failed request never gets as far as a launch, so 0. A failed launch was still
        // attempted and is recorded, so 1.
        std::size_t launches;
    };
    for (const Case& c : {Case{"request", true, "RequestFlowOperation Exception : StoreNotFound", 0}, Case{"launch", false, "LaunchFlowOperation Exception : StoreNotFound", 1}}) {
        // A new service for each case starts with no launches recorded, and the failure scripted
        // for the request does not carry over into the launch case.
        review = &platform::Services::Install<platform::ScriptedReviewService>();
        (c.requestFails ? review->request : review->launch) = {platform::ScriptedAnswer::Fail, platform::ReviewErrorCode::StoreNotFound, 1};
        // Drops earlier messages, so the match below can only come from this case.
        engine::Log::ClearRecent();
        WinShownLevel(3);
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, c.logged)) << c.name;
        EXPECT_EQ(review->launchedWith().size(), c.launches) << c.name;
        // A failure must also end the reviewing state, or the component would look busy for the
        // rest of the level.
        EXPECT_FALSE(engine::FindObjectOfType<NativeRateUs>()->IsReviewing()) << c.name;
    }
}

TEST_F(RatingPrompt, AStoreThatNeverAnswersLeavesTheNextLevelUntouched)
{
    review->request = {platform::ScriptedAnswer::Never, platform::ReviewErrorCode::NoError, 1};
    WinShownLevel(3);
    // With no answer the flow is still waiting after the five frames, so the scene change below
    // happens in the middle of a request.
    EXPECT_TRUE(engine::FindObjectOfType<NativeRateUs>()->IsReviewing());
    // The next level has no NativeRateUs, so a launch here could only come from the flow left
    // behind.
    AddScene("Next", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Next"));
    Frames(5);
    EXPECT_EQ(review->launchedWith().size(), 0u);
}

} // namespace
} // namespace game::testing
