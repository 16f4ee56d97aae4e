#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// The two signs on the city launcher: money enough for the next building, and money mined.
class MetaGameStatus : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _attentionSign;
    engine::Ref<engine::GameObject> _coinSign;

    void UpdateStatus();
};

} // namespace game
