#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Stands in for the interface that the "NewUI" value chooses: at start it creates a copy of
// `_newUI` when the new interface is enabled, of `_oldUI` otherwise, and removes its own object.
class RemoteUITypeSwitcher : public engine::Behaviour {
public:
    engine::Prefab _oldUI;
    engine::Prefab _newUI;

protected:
    void Start() override;
};

} // namespace game
