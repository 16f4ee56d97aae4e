/*
 * Gives each engine test a fresh start and lets it supply scenes as JSON text. SetUp resets the
 * engine, empties the build list and installs a scene source that looks in scenes_ before turning
 * to the content directory. A test registers its texts with AddScene before loading them, then
 * moves the engine on with Frames.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {

// A clean engine per test, with scenes given as JSON texts (or read from content/ when no text
// is registered under the name).
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Reset();
        Log::ClearRecent();
        Content::SetRoot(SPELLHANDS_CONTENT_DIR);
        SceneManager::SetBuildList({});
        SceneManager::SetSceneSource([this](const std::string& name) -> std::optional<SceneRoots> {
            const auto it = scenes_.find(name);
            if (it == scenes_.end())
                return Content::LoadScene(name);
            // A text that can't be parsed or built is logged and yields no scene, so the exception
            // doesn't reach the code that asked for it.
            try {
                return Content::BuildScene(nlohmann::json::parse(it->second), "scenes/" + name + ".json");
            } catch (const std::exception& e) {
                Log::Error("Scene '{}' not loaded: {}", name, e.what());
                return std::nullopt;
            }
        });
    }

    void TearDown() override
    {
        Engine::Reset();
        // Handlers that tests add capture their locals.
        SceneManager::sceneLoaded().Clear();
        SceneManager::sceneUnloaded().Clear();
    }

    void AddScene(const std::string& name, std::string json)
    {
        scenes_[name] = std::move(json);
        auto list = SceneManager::BuildList();
        // Adding a name again replaces its text but keeps its single place in the build list.
        if (SceneManager::BuildIndexOf(name) < 0)
            list.push_back(name);
        SceneManager::SetBuildList(list);
    }

    static void Frames(int count) { Engine::RunFrames(count); }

private:
    std::map<std::string, std::string> scenes_;
};

} // namespace engine::testing
