#pragma once

#include "game/enemies/Ragdoll.h"

namespace game {

// The ragdoll of a snowman, which has no humanoid skeleton: its shoulders tell which way up it
// lies and its head which way it points, and a dead snowman sinks at once.
class SnowmanRagdoll : public Ragdoll {
public:
    engine::Ref<engine::Transform> _head;
    engine::Ref<engine::Transform> _rightShoulder;
    engine::Ref<engine::Transform> _leftShoulder;

    [[nodiscard]] glm::vec3 GetRagdollDirection() const override;
    [[nodiscard]] bool CheckIfOnBack() const override;

protected:
    void Awake() override;
};

} // namespace game
