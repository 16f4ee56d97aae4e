#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// An in-game ad placement: at start it stays shown only while the placements are enabled.
class BrandwallObjectActivator : public engine::Behaviour {
protected:
    void Start() override;
};

} // namespace game
