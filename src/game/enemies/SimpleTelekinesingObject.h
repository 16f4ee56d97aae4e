#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/ITelekinesingObject.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace game {

// A prop that telekinesis grabs and throws: held, it is kinematic and its collider is off;
// thrown, it falls and collides again, and it counts as held for one more second.
class SimpleTelekinesingObject : public engine::Behaviour, public ITelekinesingObject {
public:
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;

    engine::Event<> OnCollected;

    [[nodiscard]] engine::GameObject* Center() override { return &gameObject(); }
    [[nodiscard]] bool IsCollected() const override { return isCollected_; }
    void Collect(engine::Transform* place, glm::vec3 placePosition) override;
    void Launch(glm::vec3 velocity) override;

private:
    bool isCollected_ = false;
    // Counts grabs, so that the release after an earlier throw never frees a later grab.
    std::uint64_t grabSerial_ = 0;
};

} // namespace game
