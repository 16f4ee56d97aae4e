/*
 * Base for the tutorial tests: it boots a scene with the tutorial configuration and the table that
 * ties tutorial names to levels, then loads a level scene built from JSON. A test calls Boot
 * first, sets the shown level with PlayShownLevel, and calls LoadLevel last, so that the level's
 * components find both when they are created. The name of the tutorial on display is static state
 * shared by all tests, so it is cleared on both sides of each one.
 */
#pragma once

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/remote/RemoteFixture.h"
#include "game/tutorial/TutorialsActivityStatus.h"

namespace game::testing {

// The boot scene's tutorial status with the pairs of the game (tap 1, hold 2, shield 3, gun
// switch 4) and the tutorial configuration with the remote value given, then a level scene.
class TutorialFixture : public RemoteFixture {
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so the clearing runs while the base's
        // environment is up.
        RemoteFixture::SetUp();
        TutorialsActivityStatus::SetCurrentDisplayTutorial("");
    }
    void TearDown() override
    {
        TutorialsActivityStatus::SetCurrentDisplayTutorial("");
        RemoteFixture::TearDown();
    }

    void Boot(int remoteValue, bool enabled = true)
    {
        // Published before readiness, which is when the configuration picks the value up.
        publisher->values.Set("TutorialsConfig", remoteValue);
        // `enabled` is written as a bare true or false, because in quotes it would be a JSON
        // string and not a boolean. The tutorial names must match the names of the hint objects in
        // the level scenes, as the status is asked by object name.
        LoadConfigScene(std::string(R"({"type": "RemoteTutorialsConfig"},
          {"type": "TutorialsActivityStatus", "isTutorialsEnabled": )") +
                        (enabled ? "true" : "false") + R"(, "tutorsShowLevelPairs": [
            {"TutorialName": "TutorialHand_TAP-TO-SHOOT", "ShowLevel": 1}, {"TutorialName": "TutorialHand_DRAG-TO-ATTACK", "ShowLevel": 2},
            {"TutorialName": "TutorialText_SHIELD", "ShowLevel": 3}, {"TutorialName": "TutorialHand_SWIPE-TO-SWITCH-GUN", "ShowLevel": 4}]})");
        BecomeReady();
    }

    static void PlayShownLevel(int level) { engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, level); }

    // A level scene: the frame, a camera, the given objects (a JSON list's inside).
    void LoadLevel(const std::string& objects)
    {
        // A comma stands before the inserted text, so `objects` must hold at least one object; an
        // empty string would leave a trailing comma, which JSON does not allow.
        AddScene("Level", R"({"objects": [
          {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"}, {"type": "GameConstants"},
                                           {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
          {"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, -6], "components": [{"type": "Camera"}]},
          )" + objects + "]}");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        // Gives the new objects one frame before the test looks at them.
        Frames(1);
    }

    // A control point with `enemies` enemies under it.
    static std::string Point(const std::string& name, int enemies)
    {
        std::string children;
        for (int i = 0; i < enemies; ++i) {
            // The index makes the ids unique within a point: "A" with two enemies gives A0 and A1,
            // whose health components are A0h and A1h. Two points in one level need different
            // names, or their references would clash.
            const std::string id = name + std::to_string(i);
            // The comma goes before every enemy but the first, so zero enemies give an empty list.
            // The index is also the x position, which sets the enemies one unit apart.
            children += std::string(i > 0 ? ", " : "") + R"({"name": ")" + id + R"(", "position": [)" + std::to_string(i) + R"(, 0, 4], "components": [
              {"type": "EnemyHealth", "id": ")" + id + R"(h", "maxHealth": 50}, {"type": "Enemy", "enemyHealth": {"ref": ")" + id + R"(h"}}]})";
        }
        return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ControlPoint"}], "children": [)" + children + "]}";
    }
};

} // namespace game::testing
