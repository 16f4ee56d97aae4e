#pragma once

#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/progression/ProgressionData.h"

namespace game::testing {

// A level scene of the hub alone, into which a test puts the progression singletons it needs,
// on the shipped tables or on tables of its own. Each level is a scene of its own, as in the game.
class ProgressionFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        shipped = engine::Content::Asset<ProgressionData>("data/ProgressionData.json");
        ASSERT_NE(shipped, nullptr);
        AddScene("Level", R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})");
    }

    // The shipped tables, to be changed by the test before a level is loaded.
    ProgressionData& OwnTables()
    {
        own.gunProgression = shipped->gunProgression;
        own.eventGuns = shipped->eventGuns;
        own.handsSkinProgression = shipped->handsSkinProgression;
        own.polymorphSkinsProgression = shipped->polymorphSkinsProgression;
        own.damageMultiplierProgression = shipped->damageMultiplierProgression;
        own.moneyBonusProgression = shipped->moneyBonusProgression;
        own.playerHealthProgression = shipped->playerHealthProgression;
        tables = &own;
        return own;
    }

    void LoadLevel() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level")); }

    // A progression singleton on the tables in use, created as scene data would create it.
    template <typename T>
    T& AddProgression(const std::string& objectName = "Progression")
    {
        engine::GameObject& object = engine::GameObject::Create(objectName);
        object.SetActive(false);
        T& progression = object.AddComponent<T>();
        progression.progressionData.asset = tables != nullptr ? tables : shipped;
        object.SetActive(true);
        return progression;
    }

    // A won level as the game counts it: the win, then the scene change the last window asks for.
    static void WinLevel()
    {
        Observer::Instance()->OnWinLevel.Raise();
        Observer::Instance()->OnLoadNextScene.Raise();
    }

    ProgressionData* shipped = nullptr;
    ProgressionData own;
    ProgressionData* tables = nullptr;
};

} // namespace game::testing
