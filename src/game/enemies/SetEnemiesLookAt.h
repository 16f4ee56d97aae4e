#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace game {

// Points the gaze of every enemy in the scene at one object, once, when it is created.
class SetEnemiesLookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _target;

protected:
    void Awake() override;
};

} // namespace game
