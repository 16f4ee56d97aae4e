/*
 * Provides a minimal enemy, boss and gun for route tests, with plain state in place of real
 * behaviour. A test calls Defeat on an enemy or boss, and listeners hear of it through OnDefeated;
 * the boss and the gun count the calls they receive.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "game/player/Gun.h"
#include "game/player/IRouteBoss.h"
#include "game/player/IRouteEnemy.h"

namespace game::testing {

// The smallest enemy the route works with: alive until Defeat, which raises its event once.
class FixtureEnemy : public engine::Behaviour, public IRouteEnemy {
public:
    float lookAtAdditiveHeight = 1.0f;
    bool collected = false;

    void Defeat()
    {
        if (!alive_)
            return;
        // Cleared before the event is raised, so listeners already see a dead enemy, and a Defeat
        // called from one of them returns at once.
        alive_ = false;
        onDefeated_.Raise();
    }

    engine::Event<>& OnDefeated() override { return onDefeated_; }
    bool IsAlive() const override { return alive_; }
    bool IsCollected() const override { return collected; }
    glm::vec3 Position() const override;
    float LookAtAdditiveHeight() const override { return lookAtAdditiveHeight; }

private:
    engine::Event<> onDefeated_;
    bool alive_ = true;
};

class FixtureBoss : public engine::Behaviour, public IRouteBoss {
public:
    int greetings = 0;

    // Unlike the enemy's Defeat this has no guard: each call raises the event again.
    void Defeat() { onDefeated_.Raise(); }

    void GreetNStartAttack() override { ++greetings; }
    engine::Event<>& OnDefeated() override { return onDefeated_; }

private:
    engine::Event<> onDefeated_;
};

// A gun that counts what the holder asks of it.
class RecordingGun : public Gun {
public:
    int resets = 0;
    int fires = 0;
    int shots = 0;
    // Stays at the origin until the first Shot, so check `shots` before relying on it.
    glm::vec3 lastShotAt{0.0f};

    void ResetGun() override { ++resets; }
    void Fire() override { ++fires; }
    void Shot(glm::vec3 toPosition) override
    {
        ++shots;
        lastShotAt = toPosition;
    }
};

} // namespace game::testing
