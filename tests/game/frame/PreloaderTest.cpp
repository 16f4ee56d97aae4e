/*
 * Boots the real 0Preload scene against a scripted publisher SDK and checks when the boot gives
 * way to a level, and to which one. Each test picks the readiness answer before loading the scene,
 * then steps frames, which the counts treat as sixty to the second. The publisher double has to be
 * installed before the scene loads, because the boot initialises it.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// The real boot scene and level scenes of content/.
class Boot : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_TRUE(engine::Content::LoadBuildList());
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        publisher->readiness = platform::ScriptedAnswer::Manual;
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }
    platform::ScriptedPublisherSdk* publisher = nullptr;
};

TEST_F(Boot, TheBootSceneWaitsForReadinessThenOneSecondThenActivatesTheSavedLevel)
{
    // The stored number counts from zero, so 1 means Level02_Yard, and the move to Level03_Depot
    // below stores 2.
    engine::Prefs::SetInt("currentLevel", 1);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    EXPECT_EQ(engine::Prefs::GetInt("AppLaunchesCount", 0), 1);
    Frames(120);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "0Preload") << "nothing loads before readiness";
    EXPECT_EQ(publisher->initializeCalls(), 1);

    publisher->MakeReady();
    // Readiness starts the pause: 58 frames stop short of the 60 that make a second, and 5 more
    // pass it with a little slack.
    Frames(58);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "0Preload") << "the load waits one second after readiness";
    Frames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level02_Yard");

    Observer::Instance()->OnLoadNextScene.Raise();
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("currentLevel", -1), 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level03_Depot");
}

TEST_F(Boot, ASecondReadinessCallStartsNoSecondLoad)
{
    publisher->readiness = platform::ScriptedAnswer::Twice;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    std::vector<std::string> loaded;
    // Subscribed after the boot scene has loaded, so the list holds just what the boot loads; a
    // second load would add a second name.
    engine::SceneManager::sceneLoaded().Add([&](const engine::Scene& scene) { loaded.push_back(scene.name()); });
    Frames(240);
    EXPECT_EQ(loaded, std::vector<std::string>{"Level01_Training"});
}

TEST_F(Boot, ReadinessThatNeverComesIsNotWaitedForPastTheTimeout)
{
    publisher->readiness = platform::ScriptedAnswer::Never;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    // Still waiting at 10 seconds and gone by 12, so the timeout and whatever follows it must end
    // between these two checks.
    Frames(60 * 10);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "0Preload");
    Frames(60 * 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training") << "the boot goes on with the defaults";
}

} // namespace
} // namespace game::testing
