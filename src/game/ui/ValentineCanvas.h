#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The valentine event's canvas: present only while the event is on.
class ValentineCanvas : public engine::Behaviour {
protected:
    void Awake() override;
};

} // namespace game
