#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/progression/GunProgress.h"
#include "game/progression/NextNewGunForBonus.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// The gun-unlocking configuration of the boot scene, and levels "Bonus" and "Regular" whose
// bonus list names "Bonus", with the gun progression and the bonus gun companion.
class NextNewGunForBonusTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
        AddScene("Boot", R"({"objects": [{"name": "Config", "components": [
            {"type": "RemoteUnlockingElementsConfig", "forceUseDefaultConfig": true}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        config = engine::FindObjectOfType<RemoteUnlockingElementsConfig>();
        const std::string level = R"({"objects": [{"name": "Services", "components": [{"type": "Observer"},
            {"type": "GunProgress", "progressionData": "data/ProgressionData.json"},
            {"type": "BonusLevelLoader", "bonusLevels": [{"sceneName": "Bonus"}]}]},
            {"name": "Buttons", "components": [{"type": "NextNewGunForBonus"}]}]})";
        AddScene("Bonus", level);
        AddScene("Regular", level);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    void Load(const std::string& scene, UnlockingElementsConfig variant)
    {
        config->defaultConfig = variant;
        config->UpdateConfigValue();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    }

    RemoteUnlockingElementsConfig* config = nullptr;
};

TEST_F(NextNewGunForBonusTest, InTheBonusLevelVariantLeavingABonusLevelEndsTheTrial)
{
    struct Row {
        std::string scene;
        UnlockingElementsConfig variant;
        bool trialEnds;
    };
    const Row rows[] = {
        {"Bonus", UnlockingElementsConfig::ElementsOnBonusLevels, true},
        {"Regular", UnlockingElementsConfig::ElementsOnBonusLevels, false},
        {"Bonus", UnlockingElementsConfig::TryElementPanel, false},
    };
    for (const Row& row : rows) {
        engine::Prefs::DeleteAll();
        Load(row.scene, row.variant);
        GunProgress::Instance()->SetGunTrial(GunType::BlackHoleGun);
        Observer::Instance()->OnLoadNextScene.Raise();
        EXPECT_EQ(NextNewGunForBonus::CurrentTrialGun(), row.trialEnds ? -1 : 6) << row.scene << " " << engine::EnumName(row.variant);
        if (row.trialEnds) {
            EXPECT_EQ(engine::Prefs::GetInt("LastSelectedGun", -1), 0) << "back to an owned gun";
        }
    }
}

TEST_F(NextNewGunForBonusTest, AStoredGunNumberReadsMinusOneUnlessItNamesAGunOfATable)
{
    Load("Regular", UnlockingElementsConfig::Control);
    EXPECT_EQ(NextNewGunForBonus::NextNewGun(), 6) << "the black hole while nothing is stored";
    EXPECT_EQ(NextNewGunForBonus::CurrentTrialGun(), -1);
    engine::Prefs::SetInt("NextNewGun", 42);
    engine::Prefs::SetInt("CurrentTrialGun", 10);
    EXPECT_EQ(NextNewGunForBonus::NextNewGun(), -1);
    EXPECT_EQ(NextNewGunForBonus::CurrentTrialGun(), 10);
}

} // namespace
} // namespace game::testing
