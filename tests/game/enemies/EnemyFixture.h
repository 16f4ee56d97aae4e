/*
 * Sets up a small level and builds enemies in code, so that tests can drive an enemy's health
 * through receivers they control. MakeEnemy() creates the enemy and keeps its receivers in
 * `receivers`; Watch() then writes the health's events to `journal`, to which the damage receivers
 * write as well. That shared list is what lets a test check the order of events across both. The
 * feedback hooks are global, so they are reset before and after each test.
 */
#pragma once

#include <string>
#include <vector>

#include "TestReceivers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyFeedback.h"
#include "game/frame/GameConstants.h"

namespace game::testing {

// The frame services of a level over a ground-layer floor (its top at height 0), with helpers
// that build an enemy's health and its stand-in receivers in code.
inline constexpr const char* kEnemyFrameScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
                                   {"type": "GameConstants"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}
]})";

class EnemyFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        EnemyFeedback::ResetHooks();
        AddScene("Frame", SceneText());
        // The assertion ends SetUp early if the frame scene can't be loaded, as its services are
        // needed by what follows.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Frame"));
    }
    void TearDown() override
    {
        // The base is torn down first, so the hooks a test has set stay in force until its objects
        // are gone.
        GameFixture::TearDown();
        EnemyFeedback::ResetHooks();
    }
    // A derived fixture can override this to load another scene. It is called from SetUp and not
    // from a constructor, so the override takes effect.
    [[nodiscard]] virtual std::string SceneText() const { return kEnemyFrameScene; }

    // The shipped upgrade table doubles the damage at level 10.
    static void UseDamageMultiplier(int level) { engine::Prefs::SetInt(GameConstants::PrefsDamageMultiplierUpgradeLevel, level); }

    // The enemy's root owns these components, so the pointers are valid only as long as that enemy
    // exists.
    struct Receivers {
        TestDamageReceiver* firing = nullptr;
        TestDamageReceiver* lightning = nullptr;
        TestDamageReceiver* poisioning = nullptr;
        TestDamageReceiver* freezing = nullptr;
        TestTelekinesisReceiver* telekinesing = nullptr;
        TestInflationReceiver* inflating = nullptr;
    };

    // An enemy root standing at `position` with a capsule of height 2 and every receiver; it
    // has started when this returns.
    EnemyHealth& MakeEnemy(float maxHealth, glm::vec3 position = {0, 1, 0}, float recoverTime = 1.0f)
    {
        engine::GameObject& root = engine::GameObject::Create("Enemy");
        // Inactive while it is put together, so that no component starts before the fields below
        // are filled in.
        root.SetActive(false);
        root.transform().SetPosition(position);
        engine::CapsuleCollider& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        // Half the height is 1, so a root at the default y of 1 stands on the floor at height 0.
        capsule.height = 2.0f;
        // Kinematic, so neither gravity nor a push moves the enemy during a test.
        root.AddComponent<engine::Rigidbody>().SetKinematic(true);
        receivers.firing = &Damage(root, "fire");
        receivers.lightning = &Damage(root, "lightning");
        receivers.poisioning = &Damage(root, "poison");
        receivers.freezing = &Damage(root, "ice");
        receivers.telekinesing = &root.AddComponent<TestTelekinesisReceiver>();
        receivers.inflating = &root.AddComponent<TestInflationReceiver>();
        EnemyHealth& health = root.AddComponent<EnemyHealth>();
        health.maxHealth = maxHealth;
        health.recoverTime = recoverTime;
        health.firing = receivers.firing;
        health.lightning = receivers.lightning;
        health.poisioning = receivers.poisioning;
        health.freezing = receivers.freezing;
        health.telekinesing = receivers.telekinesing;
        health.inflating = receivers.inflating;
        root.SetActive(true);
        // One frame lets the components start, so callers can raise events and read the health
        // straight away.
        Frames(1);
        return health;
    }

    // Records the health's events in the journal, in the order they come.
    void Watch(EnemyHealth& health)
    {
        health.OnDamaged.Add([this] { journal.push_back("damaged"); });
        health.OnDefeated.Add([this] { journal.push_back("defeated"); });
        health.OnCollision.Add([this] { journal.push_back("collision"); });
        health.OnCollected.Add([this] { journal.push_back("collected"); });
        health.OnNormalized.Add([this] { journal.push_back("normalized"); });
        health.OnStopDamage.Add([this] { journal.push_back("stop damage"); });
        // The cast drops the fraction, so a delay of 3.0 is written as "inflated 3".
        health.OnInflated.Add([this](float delay) { journal.push_back("inflated " + std::to_string(static_cast<int>(delay))); });
    }

    // Holds the receivers of the latest MakeEnemy() call. A test with two enemies has to copy a
    // pointer before it makes the second one.
    Receivers receivers;
    std::vector<std::string> journal;

private:
    TestDamageReceiver& Damage(engine::GameObject& root, const char* label)
    {
        TestDamageReceiver& receiver = root.AddComponent<TestDamageReceiver>();
        // The label starts this receiver's journal entries, as in "fire prepared", and tells the
        // four damage receivers apart.
        receiver.label = label;
        receiver.journal = &journal;
        return receiver;
    }
};

} // namespace game::testing
