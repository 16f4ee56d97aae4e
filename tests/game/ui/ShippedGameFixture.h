#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/clock/Clock.h"
#include "engine/data/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {

// The shipped game from its boot scene into the saved level, with a scripted ad network whose
// rewarded videos are ready and a wall clock the test pins. What the store holds before Boot is
// what a previous run left.
class ShippedGameFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        InstallServices();
    }
    void InstallServices()
    {
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        ads->SetRewardedAvailable(true);
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        publisher->values.Set("ValentineEvent", valentineEvent);
        publisher->values.Set("MetaGameXRewardedChests", 2); // as the shipped server answer
        ASSERT_TRUE(engine::Content::LoadBuildList());
    }
    void TearDown() override
    {
        engine::Clock::SetNowForTests(std::nullopt);
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    void Boot()
    {
        publisher->Initialize();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
        Frames(90);
        ASSERT_NE(engine::SceneManager::GetActiveScene().name(), "0Preload");
        WatchHub();
    }
    // The app ended and launched again: the store stays, everything else starts over.
    void NewRun()
    {
        Relaunch();
        Boot();
    }
    // A new install on this device: an empty store and nothing running.
    void Reinstall()
    {
        Relaunch();
        engine::Prefs::DeleteAll();
    }
    void Relaunch()
    {
        engine::Engine::Reset();
        platform::Services::UninstallAll();
        InstallServices();
        nextSceneRequests = 0;
    }
    // The level scene once more, as after a restart of the level.
    void Revisit()
    {
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
        Frames(1);
        WatchHub();
    }
    void WatchHub()
    {
        hub = Observer::Instance();
        hub->OnLoadNextScene.Add([this] { ++nextSceneRequests; });
    }
    static void Pin(engine::DateTime now) { engine::Clock::SetNowForTests(now); }
    [[nodiscard]] static engine::DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0)
    {
        return *engine::DateTime::FromParts(year, month, day, hour, minute, second);
    }
    [[nodiscard]] static int Money() { return PlayerWallet::GetCurrency(Currency::Money); }
    [[nodiscard]] static int Keys() { return PlayerWallet::GetCurrency(Currency::Key); }

    platform::ScriptedAdMediation* ads = nullptr;
    platform::ScriptedPublisherSdk* publisher = nullptr;
    Observer* hub = nullptr;
    int nextSceneRequests = 0;
    int valentineEvent = 0; // the server's "ValentineEvent" for the runs to come
};

} // namespace game::testing
