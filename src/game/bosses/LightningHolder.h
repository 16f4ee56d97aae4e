#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Sparks over the broken robot's pieces for a moment after the break.
class LightningHolder : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.0f;

    std::vector<engine::Ref<engine::GameObject>> effects;

    // Shows every effect and hides them again kShowSeconds later.
    void LightUp();

private:
    engine::Sequence HideLater();
    void ShowEffects(bool show);
};

} // namespace game
