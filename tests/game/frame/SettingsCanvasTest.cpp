/*
 * Loads the shipped settings prefab next to a hub and works it through its buttons, checking the
 * stored value, the label and the colour together. The store is the source of truth: what the
 * window shows at load comes from it, and a press changes both. The scripted SDK stands in for the
 * publisher, counting opened privacy screens and tracking requests.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/frame/Settings.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

class SettingsCanvas : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        sdk = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        engine::Localization::LoadTable("Localization");
        AddScene("Level", R"({"objects": [{"name": "Hub", "components": [{"type": "Observer"}]},
                                          {"prefab": "prefabs/player/SettingsCanvas.json"}]})");
    }
    void TearDown() override
    {
        platform::Services::UninstallAll();
        engine::Localization::Unload();
        GameFixture::TearDown();
    }
    // Stored settings and SDK flags must be set before this call, since the window takes its first
    // look from them. Each load builds a new window, so the settings pointer is looked up again.
    void Load()
    {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
        settings = engine::FindObjectOfType<Settings>();
        ASSERT_NE(settings, nullptr);
    }
    [[nodiscard]] static engine::Color ImageColor(engine::Button& button) { return button.GetComponent<engine::Image>()->color(); }

    platform::ScriptedPublisherSdk* sdk = nullptr;
    Settings* settings = nullptr;
};

TEST_F(SettingsCanvas, OnAFreshInstallBothSwitchesShowOn)
{
    Load();
    EXPECT_EQ(settings->soundText->text(), engine::Localization::Get("Settings.On"));
    EXPECT_EQ(settings->hapticText->text(), "ON");
    EXPECT_EQ(ImageColor(*settings->soundButton), settings->onColor);
    EXPECT_EQ(ImageColor(*settings->hapticButton), settings->onColor);
}

TEST_F(SettingsCanvas, TheButtonsSwitchTheSettingsAndShowTheirState)
{
    // Any stored value but 1 reads as off, so the press on the haptic button below writes 1 and
    // turns it on.
    engine::Prefs::SetInt("HapticEnabled", 2);
    Load();
    EXPECT_EQ(settings->hapticText->text(), "OFF") << "a stored 2 counts as off";
    EXPECT_EQ(ImageColor(*settings->hapticButton), settings->offColor);

    EXPECT_FALSE(settings->soundButton->Press()) << "the switches work only while the window is open";
    settings->openButton->Press();
    EXPECT_TRUE(settings->field->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Time is frozen while the window is open and no frame is stepped here, so the store, the text
    // and the colour have to change within the press itself.
    settings->soundButton->Press();
    EXPECT_EQ(engine::Prefs::GetInt("SoundsEnabled", -1), 0);
    EXPECT_EQ(settings->soundText->text(), "OFF");
    EXPECT_EQ(ImageColor(*settings->soundButton), settings->offColor);
    settings->hapticButton->Press();
    EXPECT_EQ(engine::Prefs::GetInt("HapticEnabled", -1), 1);
    EXPECT_EQ(settings->hapticText->text(), "ON");

    settings->closeButton->Press();
    EXPECT_FALSE(settings->field->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsCanvas, ThePrivacyButtonOpensThePublishersScreenAndTheDataButtonShowsOnlyWhereNeeded)
{
    Load();
    settings->OpenSettings();
    settings->privacySettings->Press();
    EXPECT_EQ(sdk->privacyScreensOpened(), 1);
    EXPECT_FALSE(settings->dataSettings->gameObject().activeSelf());

    // The first load left the data button hidden. Loading again with the flag raised brings up a
    // fresh window that shows it.
    sdk->trackingAuthorizationRequired = true;
    Load();
    settings->OpenSettings();
    ASSERT_TRUE(settings->dataSettings->gameObject().activeSelf());
    settings->dataSettings->Press();
    EXPECT_EQ(sdk->trackingRequests(), 1);
}

} // namespace
} // namespace game::testing
