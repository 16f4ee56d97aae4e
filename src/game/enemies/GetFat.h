#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

namespace game {

// Gives an enemy model its fat shape shortly after start.
class GetFat : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;

protected:
    void Start() override;

private:
    engine::Sequence Fatten();
};

} // namespace game
