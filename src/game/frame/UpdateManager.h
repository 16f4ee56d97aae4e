#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Calls the custom per-frame, per-step and late work of every enabled MonoCached, in the order
// they were enabled. The walk checks the list's length before every call, so an object enabled
// during the walk is called in the same walk, and removing an entry at or before the current
// position makes the walk skip the entry that moved into it (it runs again next frame).
class UpdateManager : public engine::Behaviour {
protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

} // namespace game
