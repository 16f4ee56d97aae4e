#pragma once

#include "engine/core/Event.h"

namespace game {

// What an enemy's health and haptics see of its fire, ice, poison and lightning receivers: one
// damage report per physics step while the effect lasts, a notice when it ends, and the switch
// that turns the visible effect off when the enemy dies.
class IContinuousDamageReceiver {
public:
    virtual ~IContinuousDamageReceiver() = default;
    // The damage of one physics step, before the damage multiplier.
    [[nodiscard]] virtual engine::Event<float>& OnDamagedByEffect() = 0;
    [[nodiscard]] virtual engine::Event<>& OnStopEffect() = 0;
    virtual void PrepareToDisable() = 0;
};

} // namespace game
