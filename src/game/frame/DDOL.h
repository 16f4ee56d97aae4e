#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// Marks its object to survive scene loads.
class DDOL : public engine::Behaviour {
protected:
    void Awake() override;
};

} // namespace game
