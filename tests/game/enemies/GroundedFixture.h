/*
 * Builds scenes as JSON text for tests of grounded enemies and brings them to the start of a
 * level. GroundedEnemyJson writes one enemy, GroundedSceneJson puts enemies under a control point,
 * and LoadGrounded registers the text, loads it, raises the start event and hooks up the counters.
 * LoadGrounded has to run before EnterPoint, because hub, point and playerHealth are null until
 * then. From there on a test steps frames and reads the counters, which grow as the Observer
 * raises its events.
 */
#pragma once

#include <string>

#include "FightFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "game/enemies/EnemyValentining.h"
#include "game/enemies/ShootingEnemy.h"
#include "game/enemies/SimpleGroundedEnemy.h"
#include "game/enemies/StrikingEnemy.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/PlayerHealth.h"

namespace game::testing {

// A grounded enemy as the scene data wires it: a body with its collider, the health and every
// element receiver, emoji, charm, and the behaviour named by `behaviour` with its own fields
// (JSON members, without braces). No model: the enemy never goes limp.
inline std::string GroundedEnemyJson(const std::string& name, const std::string& position, const std::string& behaviour,
                                     const std::string& behaviourFields)
{
    // The component ids that references use are the enemy's name plus a suffix, so two enemies in
    // one scene need different names to keep their references apart. The name A gives ABody and
    // AHealth, while child objects are reached by path, as in A/Flames.
    const std::string n = name;
    // The comma is added only when there are fields to follow it; a comma with nothing behind it
    // would make the JSON invalid.
    std::string fields = behaviourFields.empty() ? "" : ", " + behaviourFields;
    // The arguments are spliced in without escaping, so they must not contain stray quotes or
    // backslashes, and position must already be a JSON array such as [0, 0, 5].
    return R"({"name": ")" + n + R"(", "id": ")" + n + R"(", "position": )" + position + R"(, "components": [
      {"type": "CapsuleCollider", "id": ")" + n + R"(Collider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
      {"type": "Rigidbody", "id": ")" + n + R"(Body", "isKinematic": true, "useGravity": false},
      {"type": "EnemyFiring", "id": ")" + n + R"(Firing", "fireEffect": {"ref": ")" + n + R"(/Flames"}},
      {"type": "EnemyFreezing", "id": ")" + n + R"(Freezing", "fireEffect": {"ref": ")" + n + R"(/Frost"}},
      {"type": "EnemyPoisioning", "id": ")" + n + R"(Poisioning", "fireEffect": {"ref": ")" + n + R"(/Poison"}},
      {"type": "EnemyLightning", "id": ")" + n + R"(Lightning", "lightningEffect": {"ref": ")" + n + R"(/Sparks"}},
      {"type": "EnemyInflating", "id": ")" + n + R"(Inflating", "maxSize": 2, "confettiDelay": 2,
       "rigidbody": {"ref": ")" + n + R"(Body"}, "collider": {"ref": ")" + n + R"(Collider"}},
      {"type": "EnemyHealth", "id": ")" + n + R"(Health", "maxHealth": 30, "recoverTime": 1,
       "firing": {"ref": ")" + n + R"(Firing"}, "freezing": {"ref": ")" + n + R"(Freezing"}, "poisioning": {"ref": ")" + n + R"(Poisioning"},
       "lightning": {"ref": ")" + n + R"(Lightning"}, "inflating": {"ref": ")" + n + R"(Inflating"}},
      {"type": "EmodjiHandler", "id": ")" + n + R"(Emoji", "angry": {"ref": ")" + n + R"(/Angry"}, "damaged": {"ref": ")" + n + R"(/Damaged"},
       "defeated": {"ref": ")" + n + R"(/Defeated"}, "_valentined": {"ref": ")" + n + R"(/Valentined"}},
      {"type": ")" + behaviour + R"(", "id": ")" + n + R"(Behaviour", "enemyHealth": {"ref": ")" + n + R"(Health"},
       "emodjiHandler": {"ref": ")" + n + R"(Emoji"})" + fields + R"(},
      {"type": "EnemyValentining", "_enemyComponent": {"ref": ")" + n + R"(Behaviour"}, "_rigidbody": {"ref": ")" + n + R"(Body"},
       "_collider": {"ref": ")" + n + R"(Collider"}, "_wings": {"ref": ")" + n + R"(/Wings"}}
    ], "children": [
      {"name": "Flames", "active": false}, {"name": "Frost", "active": false}, {"name": "Poison", "active": false},
      {"name": "Sparks", "active": false},
      {"name": "Angry", "active": false}, {"name": "Damaged", "active": false}, {"name": "Defeated", "active": false},
      {"name": "Valentined", "active": false},
      {"name": "Wings", "active": false, "children": [{"name": "Left"}, {"name": "Right"}]}
    ]})";
}

// The frame, a ground-layer floor, the player's body at the origin facing +z, and one control
// point 10 units ahead holding the given enemies.
inline std::string GroundedSceneJson(const std::string& enemies, const std::string& extraObjects = "")
{
    // The enemies land inside the children array, so several need commas between them and an empty
    // string gives an empty array. extraObjects follows the point's closing brace directly, so
    // text passed there has to begin with its own comma.
    return R"({"objects": [
      {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
                                       {"type": "GameConstants"},
                                       {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
                                       {"type": "ObjectPooler", "pools": ["data/pools/Confetti.json"]}]},
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [40, 1, 60]}]},
      {"name": "Player", "id": "player", "components": [{"type": "Player"}, {"type": "PlayerHealth"}]},
      {"name": "Point", "id": "point", "position": [0, 0, 10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "ControlPoint"}],
       "children": [)" + enemies + R"(]})" + extraObjects + R"(
    ]})";
}

class GroundedFixture : public FightFixture {
protected:
    // Loads the scene, starts the level (full player health) and runs a frame.
    void LoadGrounded(const std::string& sceneJson)
    {
        AddScene("Grounded", sceneJson);
        // ASSERT macros work by returning, which is why this method returns void; after a failed
        // load the pointers below keep their null.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Grounded"));
        Frames(1);
        hub = Observer::Instance();
        hub->OnStartGame.Raise();
        point = engine::FindObjectOfType<ControlPoint>();
        playerHealth = engine::FindObjectOfType<PlayerHealth>();
        // These handlers are added after OnStartGame was raised, so anything that event sets off
        // at once is not counted.
        hub->OnPlayerDamaged.Add([this](float) { ++playerHits; });
        hub->OnEnemyDefeated.Add([this] { ++enemiesDefeated; });
        hub->OnPointPassed.Add([this](ControlPoint&) { ++pointsPassed; });
    }
    // The player reaches the point: the fight is on.
    void EnterPoint() { point->OnPlayerEntered().Raise(); }

    // Returns the first T whose object bears the name, or null when there is none. With duplicate
    // names the order of the search decides.
    template <typename T>
    [[nodiscard]] static T* Find(const char* name)
    {
        for (T* found : engine::FindObjectsOfType<T>())
            if (found->gameObject().name() == name)
                return found;
        return nullptr;
    }
    // Reads the game clock after each frame, so it can overshoot by part of a frame: at 1/60 s a
    // frame, 0.12 s takes 8 frames. Zero or a negative time runs none.
    void RunSeconds(double seconds)
    {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until)
            Frames(1);
    }

    // These three are found by LoadGrounded and belong to the loaded scene; the fixture only
    // borrows them.
    Observer* hub = nullptr;
    ControlPoint* point = nullptr;
    PlayerHealth* playerHealth = nullptr;
    // Counts events, not damage: a hit of whatever size adds one.
    int playerHits = 0;
    int enemiesDefeated = 0;
    int pointsPassed = 0;
};

} // namespace game::testing
