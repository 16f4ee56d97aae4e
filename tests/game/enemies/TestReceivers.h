/*
 * Gives tests receivers whose events they can raise by hand and whose calls they can inspect
 * afterwards. The accessors hand out references to public event members, so a test raises the same
 * event that the code under test subscribed to. State is kept in plain public fields.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/IContinuousDamageReceiver.h"
#include "game/enemies/IInflationReceiver.h"
#include "game/enemies/ITelekinesisReceiver.h"

namespace game::testing {

// Stand-ins for the enemy's element receivers, reduced to what the health and the haptics
// listen to: tests raise their events as the real receivers would.
class TestDamageReceiver : public engine::Behaviour, public IContinuousDamageReceiver {
public:
    engine::Event<float>& OnDamagedByEffect() override { return damagedByEffect; }
    engine::Event<>& OnStopEffect() override { return stopEffect; }
    void PrepareToDisable() override
    {
        // Receivers may share one journal, which then shows the order in which they were prepared;
        // the label tells them apart.
        if (journal != nullptr)
            journal->push_back(label + " prepared");
    }

    engine::Event<float> damagedByEffect;
    engine::Event<> stopEffect;
    std::string label;
    // Not owned: it must outlive the receiver, or stay null to record nothing.
    std::vector<std::string>* journal = nullptr;
};

class TestTelekinesisReceiver : public engine::Behaviour, public ITelekinesisReceiver {
public:
    engine::GameObject* Center() override { return &gameObject(); }
    bool IsCollected() const override { return collected; }
    void Collect(engine::Transform* /*place*/, glm::vec3 /*placePosition*/) override
    {
        // A repeated Collect raises no second event until Recover clears the flag; Launch leaves
        // the flag as it is.
        if (collected)
            return;
        // Set before the event, so that a handler asking IsCollected already gets true.
        collected = true;
        collectedEvent.Raise();
    }
    void Launch(glm::vec3 velocity) override
    {
        launchedWith.push_back(velocity);
        launchEvent.Raise();
    }
    engine::Event<>& OnCollected() override { return collectedEvent; }
    engine::Event<>& OnLaunch() override { return launchEvent; }
    void Recover() override { collected = false; }

    bool collected = false;
    std::vector<glm::vec3> launchedWith;
    engine::Event<> collectedEvent;
    engine::Event<> launchEvent;
};

class TestInflationReceiver : public engine::Behaviour, public IInflationReceiver {
public:
    // Does nothing, so a test has to raise the inflated event itself.
    void Inflate(float /*inflationStep*/, float /*effectTime*/) override {}
    engine::Event<float>& OnInflated() override { return inflated; }

    engine::Event<float> inflated;
};

} // namespace game::testing
