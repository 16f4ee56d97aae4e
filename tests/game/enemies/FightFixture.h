#pragma once

#include <deque>
#include <memory>
#include <string>

#include "EnemyFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/enemies/EnemyFiring.h"
#include "game/enemies/EnemyFreezing.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyInflating.h"
#include "game/enemies/EnemyLightning.h"
#include "game/enemies/EnemyPoisioning.h"
#include "game/enemies/EnemyTelekinesing.h"
#include "game/frame/ObjectPooler.h"

namespace game::testing {

// An enemy root built in code with the real element receivers wired to its health, each
// continuous receiver with its own effect object. No behaviour and no model: what the
// receivers do to the health is all there is to see.
struct ReceiverEnemy {
    engine::GameObject* root = nullptr;
    EnemyHealth* health = nullptr;
    EnemyFiring* firing = nullptr;
    EnemyFreezing* freezing = nullptr;
    EnemyPoisioning* poisioning = nullptr;
    EnemyLightning* lightning = nullptr;
    EnemyInflating* inflating = nullptr;
};

class FightFixture : public EnemyFixture {
protected:
    void TearDown() override
    {
        EnemyFixture::TearDown();
        templates_.clear();
        pools_.clear();
    }

    // A pooler in the scene whose pools copy the given templates; each template is named after
    // its pool. Call it once per test, before anything spawns.
    ObjectPooler& MakePooler(std::vector<std::unique_ptr<engine::GameObject>> templates)
    {
        engine::GameObject& object = engine::GameObject::Create("Pooler");
        object.SetActive(false);
        ObjectPooler& pooler = object.AddComponent<ObjectPooler>();
        for (auto& made : templates) {
            Pool& pool = pools_.emplace_back();
            pool.templateObject.object = made.get();
            pooler.pools.push_back({&pool, ""});
            templates_.push_back(std::move(made));
        }
        object.SetActive(true);
        return pooler;
    }
    // The copies the pool `tag` has handed out and not taken back.
    static int OutOf(const char* tag)
    {
        int out = 0;
        for (const engine::Transform* placed : engine::FindObjectsOfType<engine::Transform>(true))
            if (placed->gameObject().name() == tag && placed->gameObject().activeInHierarchy())
                ++out;
        return out;
    }

    ReceiverEnemy MakeReceiverEnemy(float maxHealth, glm::vec3 position = {0, 1, 0})
    {
        ReceiverEnemy enemy;
        engine::GameObject& root = engine::GameObject::Create("Enemy");
        root.SetActive(false);
        root.transform().SetPosition(position);
        engine::CapsuleCollider& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2.0f;
        root.AddComponent<engine::Rigidbody>().SetKinematic(true);
        enemy.root = &root;
        enemy.firing = &WithEffect(root.AddComponent<EnemyFiring>(), root, "Flames");
        enemy.freezing = &WithEffect(root.AddComponent<EnemyFreezing>(), root, "Frost");
        enemy.poisioning = &WithEffect(root.AddComponent<EnemyPoisioning>(), root, "Poison");
        enemy.lightning = &WithEffect(root.AddComponent<EnemyLightning>(), root, "Sparks");
        enemy.inflating = &root.AddComponent<EnemyInflating>();
        EnemyHealth& health = root.AddComponent<EnemyHealth>();
        health.maxHealth = maxHealth;
        health.firing = enemy.firing;
        health.freezing = enemy.freezing;
        health.poisioning = enemy.poisioning;
        health.lightning = enemy.lightning;
        health.inflating = enemy.inflating;
        enemy.health = &health;
        root.SetActive(true);
        Frames(1);
        return enemy;
    }

private:
    std::deque<Pool> pools_;
    std::vector<std::unique_ptr<engine::GameObject>> templates_;

    template <typename R>
    static R& WithEffect(R& receiver, engine::GameObject& root, const char* name)
    {
        engine::GameObject& effect = engine::GameObject::Create(name, &root.transform());
        effect.SetActive(false);
        receiver.effect = &effect;
        return receiver;
    }
};

} // namespace game::testing
