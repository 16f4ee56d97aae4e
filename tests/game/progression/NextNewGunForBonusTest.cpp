/*
 * Runs the bonus gun companion in small scenes built from JSON and checks what becomes of a trial
 * gun on leaving a level, which gun buttons stay shown on a bonus level and how stored gun numbers
 * are read. SetUp loads the Boot scene to obtain the configuration; Load then sets a variant on it
 * and enters a level. Trial and selected gun are kept in preferences, so the tests with rows clear
 * them before each row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/progression/GunProgress.h"
#include "game/progression/NextNewGunForBonus.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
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
        // Both scenes have the same content. Only the name differs, and the bonus list is matched
        // by name, so any difference in behaviour comes from that list.
        AddScene("Bonus", level);
        AddScene("Regular", level);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        // The services go last, so whatever the base teardown still runs finds them installed.
        platform::Services::UninstallAll();
    }

    void Load(const std::string& scene, UnlockingElementsConfig variant)
    {
        // The variant is assigned first, then made current, and only then is the level loaded, so
        // the new scene starts under it.
        config->defaultConfig = variant;
        config->UpdateConfigValue();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    }

    // Found once in the Boot scene and used again by Load after further scene loads, so the
    // component has to outlive the scene that created it.
    RemoteUnlockingElementsConfig* config = nullptr;
};

TEST_F(NextNewGunForBonusTest, InTheBonusLevelVariantLeavingABonusLevelEndsTheTrial)
{
    struct Row {
        std::string scene;
        UnlockingElementsConfig variant;
        bool trialEnds;
    };
    // The second and third rows each change one condition of the first: a scene that is not in the
    // bonus list, or another variant. The trial must end only when both conditions hold.
    const Row rows[] = {
        {"Bonus", UnlockingElementsConfig::ElementsOnBonusLevels, true},
        {"Regular", UnlockingElementsConfig::ElementsOnBonusLevels, false},
        {"Bonus", UnlockingElementsConfig::TryElementPanel, false},
    };
    for (const Row& row : rows) {
        engine::Prefs::DeleteAll();
        Load(row.scene, row.variant);
        GunProgress::Instance()->SetGunTrial(GunType::BlackHoleGun);
        // The event is raised directly, and the trial is read straight after it: -1 means no
        // trial, 6 is the black hole gun set above.
        Observer::Instance()->OnLoadNextScene.Raise();
        EXPECT_EQ(NextNewGunForBonus::CurrentTrialGun(), row.trialEnds ? -1 : 6) << row.scene << " " << engine::EnumName(row.variant);
        if (row.trialEnds) {
            // The default of -1 tells a missing key from gun 0 having been stored.
            EXPECT_EQ(engine::Prefs::GetInt("LastSelectedGun", -1), 0) << "back to an owned gun";
        }
    }
}

TEST_F(NextNewGunForBonusTest, OnABonusLevelTheSliderKeepsOnlyTheLentGun)
{
    // The loop builds two JSON lists in step: eleven button objects, g0 to g10, and the references
    // the holder lists. Object g3, for example, carries a Button with id g3p to which its
    // GunButton g3 refers. The comma goes in front of each entry except the first.
    std::string buttons;
    std::string refs;
    for (int k = 0; k < 11; ++k) {
        const std::string id = "g" + std::to_string(k);
        buttons += std::string(k ? "," : "") + R"({"name": ")" + id + R"(", "components": [{"type": "RectTransform"}, {"type": "Button", "id": ")" +
                   id + R"(p"}, {"type": "GunButton", "id": ")" + id + R"(", "button": {"ref": ")" + id + R"(p"}}]})";
        refs += std::string(k ? "," : "") + R"({"ref": ")" + id + R"("})";
    }
    const std::string slider = R"({"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "GunButtonsHolder", "gunButtons": [)" + refs +
                               R"(]}], "children": [)" + buttons + "]}";
    const std::string level = R"({"objects": [{"name": "Services", "components": [{"type": "Observer"},
        {"type": "GunProgress", "progressionData": "data/ProgressionData.json"},
        {"type": "BonusLevelLoader", "bonusLevels": [{"sceneName": "SliderBonus"}]}]},
        {"name": "Buttons", "components": [{"type": "NextNewGunForBonus"}]}, )" + slider + "]}";
    AddScene("SliderBonus", level);
    AddScene("SliderRegular", level);
    struct Row {
        std::string scene;
        bool onlyLent;
    };
    const Row rows[] = {{"SliderBonus", true}, {"SliderRegular", false}};
    for (const Row& row : rows) {
        engine::Prefs::DeleteAll();
        // Stored before the level loads, so the scene starts with the trial already under way and
        // the lent gun selected.
        engine::Prefs::SetInt("CurrentTrialGun", static_cast<int>(GunType::BlackHoleGun));
        engine::Prefs::SetInt("LastSelectedGun", static_cast<int>(GunType::BlackHoleGun));
        Load(row.scene, UnlockingElementsConfig::ElementsOnBonusLevels);
        Frames(1);
        Observer::Instance()->OnStartGame.Raise();
        const auto* holder = engine::FindObjectOfType<GunButtonsHolder>(true);
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->ShownButtonOf(GunType::BlackHoleGun), nullptr) << row.scene;
        // Hidden buttons stay in the holder's list, so the shown ones are told by their active
        // flag. The regular level must keep more than one, which proves that a stored trial gun
        // alone does not empty the slider.
        int shown = 0;
        for (const engine::Ref<GunButton>& button : holder->Buttons())
            shown += button->gameObject().activeSelf() ? 1 : 0;
        if (row.onlyLent)
            EXPECT_EQ(shown, 1) << row.scene;
        else
            EXPECT_GT(shown, 1) << row.scene;
    }
}

TEST_F(NextNewGunForBonusTest, AStoredGunNumberReadsMinusOneUnlessItNamesAGunOfATable)
{
    Load("Regular", UnlockingElementsConfig::Control);
    EXPECT_EQ(NextNewGunForBonus::NextNewGun(), 6) << "the black hole while nothing is stored";
    EXPECT_EQ(NextNewGunForBonus::CurrentTrialGun(), -1);
    // With nothing stored the next gun reads 6, but a stored number that names no gun reads -1 and
    // does not fall back to 6. The 10 is accepted because it does name a gun.
    engine::Prefs::SetInt("NextNewGun", 42);
    engine::Prefs::SetInt("CurrentTrialGun", 10);
    EXPECT_EQ(NextNewGunForBonus::NextNewGun(), -1);
    EXPECT_EQ(NextNewGunForBonus::CurrentTrialGun(), 10);
}

} // namespace
} // namespace game::testing
