#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace game {

// A screen marker that follows a world object: each frame it stands where the camera sees the
// target. It stays where it is while the target or the camera is gone.
class WorldToScreenPosition : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> camera;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
