#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// The streams a gun shows during a continuous attack (flame, frost, poison...), all on or off.
class StreamedGunVisual : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> streams;

    void SetEffectEnabled(bool enabled);
};

} // namespace game
