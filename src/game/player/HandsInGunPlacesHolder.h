#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Where the hands rest on a gun and where they reach to while attacking with it.
class HandsInGunPlacesHolder : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> idlePosition;
    engine::Ref<engine::GameObject> actionPosition;

    [[nodiscard]] engine::GameObject* IdlePosition() const { return idlePosition.Get(); }
    [[nodiscard]] engine::GameObject* ActionPosition() const { return actionPosition.Get(); }
};

} // namespace game
