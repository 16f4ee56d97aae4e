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
// the ad manager over the scripted ad network and the remote values the shop reads. The shipped upgrade tables cost 100, 150, 225 ...
class MainScreenFixture : public GameFixture {
protected:
    static constexpr const char* kBoot = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]},
      {"name": "Ads", "components": [{"type": "ADManager", "networkSettings": "ads-settings/Development.json"}]},
      {"name": "Config", "components": [{"type": "RemoteUnlockingElementsConfig"}, {"type": "RemoteEventPolymorphConfig"}]}]})";
    static constexpr const char* kLevel = R"({"objects": [{"prefab": "prefabs/level/LevelServices.json"}, {"prefab": "prefabs/ui/LevelUI.json"}]})";

    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Localization::LoadTable("Localization");
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        AddScene("Boot", kBoot);
        AddScene("Level", kLevel);
        engine::Prefs::SetInt("currentUILevel", 2);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
        engine::Localization::Unload();
    }

    // The boot scene with the server's answer of "UnlockingElements" and "EventPolymorph"; the
    // first Visit boots with both at 0 when a test has not.
    void Boot(int unlockingElements = 0, int eventPolymorph = 0)
    {
        publisher->values.Set("UnlockingElements", unlockingElements);
        publisher->values.Set("EventPolymorph", eventPolymorph);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        publisher->Initialize();
        Frames(3);
        booted_ = true;
    }

    // Loads the level scene afresh: a new visit of the main screen.
    void Visit()
    {
        if (!booted_)
            Boot();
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
    platform::ScriptedPublisherSdk* publisher = nullptr;

private:
    bool booted_ = false;
};

} // namespace game::testing
