#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

namespace game {

class ControlPoint;
class Observer;

// A character held at the scene that dances whenever the player passes a point.
class Hostage : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Dance(ControlPoint& point);

    engine::Ref<Observer> hub_;
};

} // namespace game
