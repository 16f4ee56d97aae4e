#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "platform/Services.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {

// A scripted publisher SDK that becomes ready one frame after Initialize, and an analytics SDK
// that keeps what it is told.
class RemoteFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        InstallServices();
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    void InstallServices()
    {
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        analytics = &platform::Services::Install<platform::JsonLinesAnalytics>();
    }

    // A scene of one object "Config" with these components (a JSON array's inside).
    void LoadConfigScene(const std::string& components, const std::string& name = "Boot")
    {
        AddScene(name, R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]},
                           {"name": "Config", "components": [)" + components + "]}]}");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
    }

    // Lets the SDK report readiness and its listeners run.
    void BecomeReady()
    {
        publisher->Initialize();
        Frames(3);
    }

    // A restart of the app: the preference store stays, everything else starts over.
    void Restart()
    {
        engine::Engine::Reset();
        InstallServices();
    }

    platform::ScriptedPublisherSdk* publisher = nullptr;
    platform::JsonLinesAnalytics* analytics = nullptr;
};

} // namespace game::testing
