#pragma once

#include <stdexcept>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/progression/PlayerWallet.h"
#include "game/ui/UpgradeButton.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {

// The main screen of a level: the shipped level services and level UI, after a boot scene with
// the ad manager over the scripted ad network. The shipped upgrade tables cost 100, 150, 225 ...
class MainScreenFixture : public GameFixture {
protected:
    static constexpr const char* kBoot = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]},
      {"name": "Ads", "components": [{"type": "ADManager", "networkSettings": "ads-settings/Development.json"}]}]})";
    static constexpr const char* kLevel = R"({"objects": [{"prefab": "prefabs/level/LevelServices.json"}, {"prefab": "prefabs/ui/LevelUI.json"}]})";

    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Localization::LoadTable("Localization");
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        platform::Services::Install<platform::ScriptedPublisherSdk>().Initialize();
        AddScene("Boot", kBoot);
        AddScene("Level", kLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        Frames(2);
        engine::Prefs::SetInt("currentUILevel", 2);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
        engine::Localization::Unload();
    }

    // Loads the level scene afresh: a new visit of the main screen.
    void Visit()
    {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
    }
    [[nodiscard]] static UpgradeButton& Button(UpgradeType type)
    {
        for (UpgradeButton* button : engine::FindObjectsOfType<UpgradeButton>(true))
            if (button->upgradeType == type)
                return *button;
        throw std::runtime_error("no upgrade button");
    }
    [[nodiscard]] static int Money() { return PlayerWallet::GetCurrency(Currency::Money); }
    static void SetMoney(int money) { engine::Prefs::SetInt("Money", money); }
    [[nodiscard]] static int Level(UpgradeType type) { return GameConstants::GetUpgradeLevelOf(type); }

    platform::ScriptedAdMediation* ads = nullptr;
};

} // namespace game::testing
