#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/ITelekinesisReceiver.h"

namespace engine {
class Animator;
}

namespace game {

class Ragdoll;

// The enemy's receiver of telekinesis: the grab drops the enemy into its ragdoll, hung from the
// spine, and carries its model to a place; the throw lets the body fly. The hold stays marked
// until the health releases it after the recovery.
class EnemyTelekinesing : public engine::Behaviour, public ITelekinesisReceiver {
public:
    static constexpr float kCarrySeconds = 0.3f;
    // The ragdoll's bodies leave with half the throw's velocity.
    static constexpr float kThrowShare = 0.5f;

    // The model's controller; the model's object is what telekinesis moves.
    engine::Ref<engine::Animator> animator;
    engine::Ref<Ragdoll> ragdoll;

    engine::GameObject* Center() override;
    [[nodiscard]] bool IsCollected() const override { return isCollected_; }
    // A second grab of an enemy already held does nothing.
    void Collect(engine::Transform* place, glm::vec3 placePosition) override;
    void Launch(glm::vec3 velocity) override;
    void Recover() override { isCollected_ = false; }

    engine::Event<>& OnCollected() override { return onCollected_; }
    engine::Event<>& OnLaunch() override { return onLaunch_; }

private:
    engine::Event<> onCollected_;
    engine::Event<> onLaunch_;
    bool isCollected_ = false;
};

} // namespace game
