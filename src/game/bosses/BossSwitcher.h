#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows one of a scene's two bosses: the cupid one while the Valentine event runs, the sumo one
// otherwise. Each holds its own robot and its own boss finish, so the hidden one takes no part.
class BossSwitcher : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _sumo;
    engine::Ref<engine::GameObject> _cupid;

protected:
    void Awake() override;
};

} // namespace game
