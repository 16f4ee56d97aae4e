/*
 * Builds the world that the interstitial tests run in and gives them a way to count and time
 * shows. SetUp installs the scripted ad network and publisher SDK, LoadLevel then loads a boot
 * scene with the two variants and a level on top, and from there tests raise hub events, run
 * frames and read the show count. The services live from SetUp to TearDown, while the timer
 * pointer belongs to the latest LoadLevel.
 */
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/ads/ADManager.h"
#include "game/ads/InterstitialShowTimer.h"
#include "game/player/PlayerRig.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {

// A boot scene that leaves the ad manager and the two interstitial variants in force, then a
// level on a test route with the countdown and both interstitial controllers, over the scripted
// ad network and publisher SDK. The ad manager has no freeze, so every ask that reaches the
// network is a show: the number of shows is the number of asks.
class InterstitialScene : public PlayerScene {
protected:
    static constexpr int kFramesPerSecond = 60;
    // Goes into the timer's _showInterDelay, so tests that compute with it stay in step with the
    // scene; 3 s is 180 frames.
    static constexpr float kCountdownSeconds = 3.0f;

    void SetUp() override
    {
        PlayerScene::SetUp();
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
    }
    void TearDown() override
    {
        // The services go last, so whatever the base teardown still runs can reach them.
        PlayerScene::TearDown();
        platform::Services::UninstallAll();
    }

    // May be called several times in a test. The ASSERT lines return from this function alone, so
    // after a failure the test body still goes on, possibly with a null timer.
    void LoadLevel(const std::string& mainScreenVariant, const std::string& midLevelVariant, const std::vector<RoutePoint>& route, int shownLevel = 5)
    {
        // Stored before either scene loads, so components that read it at their start see this
        // level.
        engine::Prefs::SetInt("currentUILevel", shownLevel);
        AddScene("Boot", nlohmann::json{{"objects", nlohmann::json::array({
            {{"name", "Frame"}, {"components", nlohmann::json::array({{{"type", "Observer"}}})}},
            {{"name", "Ads"}, {"components", nlohmann::json::array({{{"type", "ADManager"}, {"interFreezeTime", 0}, {"minLevelToShowInter", 1}}})}},
            {{"name", "Remote"}, {"components", nlohmann::json::array({
                {{"type", "DDOL"}},
                {{"type", "RemoteMainScreenInterstitialsConfig"}, {"defaultConfig", mainScreenVariant}},
                {{"type", "RemoteMidLevelInterstitialsConfig"}, {"defaultConfig", midLevelVariant}}})}}})}}.dump());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        // Comes after the boot scene is loaded, so its objects exist when the SDK initializes; the
        // frames that follow let them react before readiness is checked.
        publisher->Initialize();
        Frames(4);
        ASSERT_TRUE(ads->IsInterstitialReady());
        Load(route, std::nullopt, 5.0f, nlohmann::json::array({InterstitialsObject()}));
        timer = InterstitialShowTimer::Instance();
        ASSERT_NE(timer, nullptr);
    }

    // The timer finds its panel, bar and text through the ids of the children. The panel starts
    // inactive, so an active panel means a countdown was shown.
    [[nodiscard]] static nlohmann::json InterstitialsObject()
    {
        using nlohmann::json;
        return json{{"name", "Interstitials"},
                    {"components", json::array({
                        json{{"type", "UsefulMethods"}},
                        json{{"type", "InterstitialShowTimer"}, {"_showInterDelay", kCountdownSeconds}, {"_continer", json{{"ref", "timerPanel"}}},
                             {"_progressBar", json{{"ref", "timerBar"}}}, {"_timerText", json{{"ref", "timerText"}}}},
                        json{{"type", "MainScreenInterstitialsController"}},
                        json{{"type", "MidLevelInterstitialsController"}}})},
                    {"children", json::array({json{{"name", "Panel"}, {"id", "timerPanel"}, {"active", false},
                                                   {"children", json::array({
                                                       json{{"name", "Bar"}, {"id", "timerBar"}, {"components", json::array({json{{"type", "RectTransform"}}, json{{"type", "Image"}}})}},
                                                       json{{"name", "Text"}, {"id", "timerText"}, {"components", json::array({json{{"type", "RectTransform"}}, json{{"type", "Text"}}})}}})}}})}};
    }

    // Counts from SetUp on and is not reset by LoadLevel, so tests that load repeatedly subtract a
    // baseline.
    [[nodiscard]] int Shows() const { return ads->CountCalls("ShowInterstitial"); }

    // Frames until the next show, at most `limit` seconds; the game seconds it took.
    double SecondsUntilNextShow(double limit)
    {
        // Compares with the count at entry, so earlier shows do not matter. Without a new show the
        // result is -1, which fails a comparison with a positive delay.
        const int before = Shows();
        const double start = engine::Time::time();
        for (int frame = 0; frame < static_cast<int>(limit * kFramesPerSecond) && Shows() == before; ++frame)
            Frames(1);
        return Shows() > before ? engine::Time::time() - start : -1.0;
    }

    platform::ScriptedAdMediation* ads = nullptr;
    platform::ScriptedPublisherSdk* publisher = nullptr;
    InterstitialShowTimer* timer = nullptr;
};

} // namespace game::testing
