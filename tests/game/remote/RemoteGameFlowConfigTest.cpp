/*
 * Checks how the remote value "GameplayV2" ends up as the level list that LevelManager plays. The
 * tests that need a value publish it first, then load a scene with the configuration and call
 * BecomeReady, because the choice is made at readiness. The result is read from two ends: the
 * asset path of the configuration's current list, and the second level of the manager that is
 * alive. Values without a variant and variants without a list must both end at the control list.
 */
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/frame/LevelManager.h"
#include "game/remote/RemoteGameFlowConfig.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

// The four lists of content/: Enviro plays the depot second, the others the yard.
constexpr const char* kGameFlow = R"({"type": "RemoteGameFlowConfig", "control": "data/levels/Control.json", "enviro": "data/levels/Enviro.json",
     "enviro_enemies": "data/levels/EnviroEnemies.json", "enviro_enemies_boss": "data/levels/EnviroEnemiesBoss.json"})";

class GameFlow : public RemoteFixture {
protected:
    // gameFlow is spliced in as one component object of "Config", so it must be valid JSON by
    // itself. A failed ASSERT_TRUE returns from this helper only; the calling test runs on.
    void LoadBoot(const std::string& gameFlow = kGameFlow)
    {
        AddScene("0Preload", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]},
            {"name": "Levels", "components": [{"type": "LevelManager", "controlLevels": "data/levels/Control.json"}]},
            {"name": "Config", "components": [)" + gameFlow + "]}]}");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
    }
    // The second entry tells the lists apart: Level02_Yard in the control list, Level03_Depot in
    // the Enviro list.
    static std::string SecondLevel() { return LevelManager::Instance()->PlayableLevels().at(1).sceneName; }
};

TEST_F(GameFlow, ReadinessHandsTheChosenListToTheBootLevelManager)
{
    publisher->values.Set("GameplayV2", 1);
    LoadBoot();
    // Before readiness the manager still plays the controlLevels of its own scene, although 1 is
    // already published.
    EXPECT_EQ(SecondLevel(), "Level02_Yard");
    BecomeReady();
    EXPECT_EQ(SecondLevel(), "Level03_Depot");
    EXPECT_EQ(RemoteGameFlowConfig::CurrentConfigLevels()->assetPath(), "data/levels/Enviro.json");
    EXPECT_EQ(engine::FindObjectOfType<RemoteGameFlowConfig>()->levelManager.Get(), LevelManager::Instance());
}

TEST_F(GameFlow, AManualSwitchHandsTheNewListOverAtOnce)
{
    LoadBoot();
    BecomeReady();
    // No value is published, so the depot can only come from this switch. No frame runs before the
    // check, which is why the handover has to happen inside the call.
    RemoteGameFlowConfig::SwitchConfigManual();
    EXPECT_EQ(SecondLevel(), "Level03_Depot");
}

TEST_F(GameFlow, AValueThisBuildDoesNotKnowPlaysTheControlList)
{
    // One value lies just above the highest variant, 3, and one lies below zero, so both ends of
    // the range are covered.
    for (int value : {4, -7}) {
        Restart();
        publisher->values.Set("GameplayV2", value);
        LoadBoot();
        BecomeReady();
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(RemoteGameFlowConfig::CurrentConfigLevels(), nullptr) << value;
        EXPECT_EQ(RemoteGameFlowConfig::CurrentConfigLevels()->assetPath(), "data/levels/Control.json") << value;
        EXPECT_EQ(SecondLevel(), "Level02_Yard") << value;
    }
}

TEST_F(GameFlow, AVariantWithoutAListPlaysTheControlList)
{
    publisher->values.Set("GameplayV2", 3);
    // Only the control slot is filled, and with the Enviro file. The path expected below thus
    // proves that variant 3 falls back to the configured slot and not to a fixed file name.
    LoadBoot(R"({"type": "RemoteGameFlowConfig", "control": "data/levels/Enviro.json"})");
    BecomeReady();
    EXPECT_EQ(RemoteGameFlowConfig::CurrentConfigLevels()->assetPath(), "data/levels/Enviro.json");
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "has no level list for Enviro_Enemies_Boss"));
}

TEST_F(GameFlow, ALevelSceneTakesTheChosenListAtItsCreation)
{
    publisher->values.Set("GameplayV2", 1);
    engine::Prefs::SetInt("currentLevel", 1);
    LoadBoot();
    BecomeReady();
    // This manager names the control list too, so the depot must come from the choice made in the
    // boot scene. With currentLevel at 1, the next scene is the entry at index 1 of that list.
    AddScene("Level", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"},
        {"type": "LevelManager", "controlLevels": "data/levels/Control.json"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    EXPECT_EQ(SecondLevel(), "Level03_Depot");
    EXPECT_EQ(LevelManager::Instance()->NextSceneName(), "Level03_Depot");
}

TEST_F(GameFlow, WithoutALevelManagerTheUpdateHandsNothingOver)
{
    LoadConfigScene(kGameFlow);
    BecomeReady();
    // With no manager in the scene the reference stays empty, and the update must still finish:
    // the static query below has to answer.
    EXPECT_FALSE(engine::FindObjectOfType<RemoteGameFlowConfig>()->levelManager);
    EXPECT_TRUE(RemoteGameFlowConfig::IsBonusViaRV());
}

} // namespace
} // namespace game::testing
