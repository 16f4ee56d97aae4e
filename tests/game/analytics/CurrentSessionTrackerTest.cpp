/*
 * Checks how the session tracker counts requests for the next level and remembers the scene left
 * behind. The tracker comes from the boot scene, the levels bring only an Observer, and the
 * requests are raised on whichever Observer the current scene has. Its results are read through
 * static methods, so the tests need no pointer to it. The boot scene has to be loaded first, since
 * no other scene creates a tracker.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/analytics/CurrentSessionTracker.h"
#include "game/frame/Observer.h"

namespace game::testing {
namespace {

// The boot scene has an Observer of its own, so a request can be raised there too and be shown not
// to count.
constexpr const char* kBoot = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}]},
  {"name": "Session", "components": [{"type": "CurrentSessionTracker"}]}]})";
constexpr const char* kLevel = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})";

class SessionTracker : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("0Preload", kBoot);
        AddScene("Forest", kLevel);
        AddScene("Bonus", kLevel);
        AddScene("Bare", R"({"objects": []})");
    }
    static void LoadAndAskForTheNext(const std::string& scene)
    {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Frames(1);
        // The Bare scene has no Observer, so Instance() gives null there and the request is
        // skipped.
        if (Observer* hub = Observer::Instance())
            hub->OnLoadNextScene.Raise();
    }
};

TEST_F(SessionTracker, CountsTheNextLevelsAskedForOutsideTheBootAndRemembersTheSceneUnloadedLast)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    Frames(1);
    Observer::Instance()->OnLoadNextScene.Raise();
    EXPECT_EQ(CurrentSessionTracker::RegularLevelsPassed(), 0) << "the boot scene does not count";
    EXPECT_EQ(CurrentSessionTracker::PreviousSceneName(), "0Preload");

    LoadAndAskForTheNext("Forest");
    EXPECT_EQ(CurrentSessionTracker::RegularLevelsPassed(), 1);
    EXPECT_EQ(CurrentSessionTracker::PreviousSceneName(), "0Preload");
    LoadAndAskForTheNext("Bonus");
    EXPECT_EQ(CurrentSessionTracker::RegularLevelsPassed(), 2) << "a bonus level counts as well";
    EXPECT_EQ(CurrentSessionTracker::PreviousSceneName(), "Forest");
    // The count stays at 2 while the previous scene still moves on to Bonus, so the name follows
    // the unloading and does not depend on a request.
    LoadAndAskForTheNext("Bare");
    EXPECT_EQ(CurrentSessionTracker::RegularLevelsPassed(), 2) << "a scene without a hub asks for nothing";
    EXPECT_EQ(CurrentSessionTracker::PreviousSceneName(), "Bonus");
}

TEST_F(SessionTracker, ABootSceneLoadedAgainKeepsOneTrackerAndItsCount)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    Frames(1);
    LoadAndAskForTheNext("Forest");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    // The second load creates another tracker from the same scene; after two frames one must be
    // left.
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<CurrentSessionTracker>().size(), 1u);
    LoadAndAskForTheNext("Forest");
    // One request before the reload and one after it make 2. A second tracker still listening
    // would count the later request twice and make 3.
    EXPECT_EQ(CurrentSessionTracker::RegularLevelsPassed(), 2) << "counted once per request, not once per tracker";
}

} // namespace
} // namespace game::testing
