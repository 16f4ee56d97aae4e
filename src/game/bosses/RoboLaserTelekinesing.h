#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/ITelekinesingObject.h"

namespace game {

// Telekinesis cannot lift a turret, but pulling on it for timeToBreak seconds (the ray held on
// it, or five telekinesis shots) shakes it ever harder and then tears it off: OnCollected.
class RoboLaserTelekinesing : public engine::Behaviour, public ITelekinesingObject {
public:
    static constexpr int kShotsToBreak = 5;

    float timeToBreak = 1.0f; // seconds of pull; above 0

    engine::Event<> OnCollected;

    [[nodiscard]] engine::GameObject* Center() override { return &gameObject(); }
    [[nodiscard]] bool IsCollected() const override { return isCollected_; }
    // One frame of pulling; the place is ignored.
    void Collect(engine::Transform* place, glm::vec3 placePosition) override;
    void Launch(glm::vec3 /*velocity*/) override {}

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Shake();
    void TearOff();
    engine::Sequence SelfPull();
    engine::Sequence RaiseCollectedLater();

    glm::vec3 startLocalPosition_{0.0f};
    float collectingTimer_ = 0.0f;
    bool isCollected_ = false;
};

} // namespace game
