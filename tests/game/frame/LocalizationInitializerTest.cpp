/*
 * Checks which language the game starts in and when the publisher can change it. A scene load
 * picks the language from the device locale; a China build then switches to Chinese some frames
 * after the SDK is initialised. StartOn keeps that order: locale, scene, SDK.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/localization/Localization.h"
#include "game/GameFixture.h"
#include "game/frame/LocalizationInitializer.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

class Language : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        sdk = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        AddScene("Level", R"({"objects": [{"name": "Language", "components": [{"type": "LocalizationInitializer"}]}]})");
    }
    void TearDown() override
    {
        // The environment variable and the chosen language belong to the whole process, so they
        // are put back for the tests that follow.
        unsetenv("LC_ALL");
        engine::Localization::SetLanguage("EN");
        platform::Services::UninstallAll();
        GameFixture::TearDown();
    }
    void StartOn(const char* locale)
    {
        setenv("LC_ALL", locale, 1);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        sdk->Initialize();
    }
    platform::ScriptedPublisherSdk* sdk = nullptr;
};

TEST_F(Language, OnlyADeviceSetToPlainChineseStartsInChinese)
{
    struct Case {
        const char* locale;
        const char* language;
    };
    // A bare "zh" counts, with or without an encoding; once a region follows, as in zh_CN, the
    // start is in English.
    for (const Case& c : {Case{"zh", "CN"}, Case{"zh.UTF-8", "CN"}, Case{"zh_CN.UTF-8", "EN"}, Case{"zh_TW", "EN"},
                          Case{"en_US.UTF-8", "EN"}, Case{"de_DE", "EN"}, Case{"C", "EN"}}) {
        StartOn(c.locale);
        EXPECT_EQ(engine::Localization::language(), c.language) << c.locale;
    }
}

TEST_F(Language, AChinaBuildSwitchesToChineseOnceThePublisherIsReady)
{
    // Set before StartOn, which initialises the SDK.
    sdk->chinaBuild = true;
    StartOn("en_GB");
    EXPECT_EQ(engine::Localization::language(), "EN");
    Frames(3);
    EXPECT_EQ(engine::Localization::language(), "CN");
    EXPECT_EQ(engine::Localization::Get("Settings.On"), "开");
}

TEST_F(Language, WithoutAChinaBuildTheDeviceLanguageStays)
{
    StartOn("zh");
    Frames(3);
    EXPECT_EQ(engine::Localization::language(), "CN");
    EXPECT_EQ(engine::Localization::Get("Settings.Off"), "关");
}

} // namespace
} // namespace game::testing
