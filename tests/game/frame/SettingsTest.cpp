/*
 * Checks the settings window's logic on a small hand-written scene, without the shipped prefab,
 * its labels or the publisher. Calls go straight to the window's methods, and results are read
 * from the preference store, the hub's events, the time scale and the order of siblings. Load must
 * come first in each test, because it fills the window, hub and panel pointers the checks use.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/frame/Settings.h"

namespace game::testing {
namespace {

// The window sits between two siblings, at index 1 of 0 to 2, so both the move to the top and the
// return to its old place can be seen. The panel starts inactive, as in a closed window.
constexpr const char* kScene = R"({"objects": [
  {"name": "Hub", "components": [{"type": "Observer"}]},
  {"name": "Canvas", "children": [
    {"name": "Hud"},
    {"name": "SettingsWindow", "components": [{"type": "Settings", "field": {"ref": "panel"}}], "children": [
      {"name": "Panel", "id": "panel", "active": false}]},
    {"name": "Shop"}]}
]})";

class SettingsWindow : public GameFixture {
protected:
    void Load()
    {
        AddScene("Level", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
        settings = engine::FindObjectOfType<Settings>();
        hub = Observer::Instance();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(hub, nullptr);
        panel = &settings->transform().Find("Panel")->gameObject();
    }
    Settings* settings = nullptr;
    Observer* hub = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(SettingsWindow, ASettingIsOnExactlyWhenItsStoredValueIsOne)
{
    // One row gives what is stored, how it must read, and what a single toggle must leave in the
    // store. An empty stored value means the key is missing.
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool on;
        int afterToggle;
    };
    const std::vector<Case> cases = {
        {"fresh install", std::nullopt, true, 0},
        {"stored 1", 1, true, 0},
        {"stored 0", 0, false, 1},
        {"stored 2 (edited store)", 2, false, 1},
        {"stored -1", -1, false, 1},
    };
    Load();
    for (const Case& c : cases) {
        for (const char* key : {"SoundsEnabled", "HapticEnabled"}) {
            // The row before has left its toggled value behind, so the key is deleted first;
            // otherwise the fresh install row would not really find it missing.
            engine::Prefs::DeleteKey(key);
            if (c.stored)
                engine::Prefs::SetInt(key, *c.stored);
        }
        EXPECT_EQ(Settings::IsSoundsEnabled(), c.on) << c.name;
        EXPECT_EQ(Settings::IsHapticEnabled(), c.on) << c.name;
        settings->CheckSound();
        settings->CheckHaptic();
        // The default of -100 matches no expected result, so a toggle that wrote nothing fails
        // here. A toggle does not flip numbers: a stored 2 reads as off and becomes 1.
        EXPECT_EQ(engine::Prefs::GetInt("SoundsEnabled", -100), c.afterToggle) << c.name;
        EXPECT_EQ(engine::Prefs::GetInt("HapticEnabled", -100), c.afterToggle) << c.name;
        EXPECT_EQ(Settings::IsSoundsEnabled(), !c.on) << c.name;
    }
}

TEST_F(SettingsWindow, OnlyTheSoundSwitchTellsTheGame)
{
    Load();
    int soundChanges = 0;
    hub->OnSoundsSettingsChanged.Add([&] { ++soundChanges; });
    settings->CheckHaptic();
    EXPECT_EQ(soundChanges, 0);
    settings->CheckSound();
    // The second call brings the sound back to where it began, yet it must raise the event again,
    // which gives two.
    settings->CheckSound();
    EXPECT_EQ(soundChanges, 2);
}

TEST_F(SettingsWindow, OpeningFreezesTheGameOnTopAndClosingResumesAtNormalSpeedInItsOldPlace)
{
    Load();
    std::vector<std::string> crossPromo;
    hub->OnNeedDisableCrossPromo.Add([&] { crossPromo.push_back("disable"); });
    hub->OnNeedEnableCrossPromo.Add([&] { crossPromo.push_back("enable"); });
    EXPECT_EQ(settings->originOrder(), 1);

    // Half speed tells a reset to 1 apart from a return to the earlier scale.
    engine::Time::SetTimeScale(0.5f);
    settings->OpenSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(settings->transform().GetSiblingIndex(), 2) << "drawn over its siblings";
    const double frozenAt = engine::Time::time();
    Frames(10);
    EXPECT_DOUBLE_EQ(engine::Time::time(), frozenAt);

    settings->CloseSettings();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "whatever the scale was before";
    EXPECT_EQ(settings->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(crossPromo, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(SettingsWindow, AWonLevelHidesTheWindow)
{
    Load();
    hub->OnStartGame.Raise();
    hub->CallOnWinLevel();
    EXPECT_FALSE(settings->gameObject().activeSelf());
}

} // namespace
} // namespace game::testing
