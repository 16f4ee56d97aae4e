#pragma once

#include "engine/core/Event.h"

namespace game {

// What the route asks of a boss: a control point starts its fight when the player arrives, and
// a boss finish wins the level on its defeat.
class IRouteBoss {
public:
    virtual ~IRouteBoss() = default;

    virtual void GreetNStartAttack() = 0;
    // Raised once, when the boss is defeated.
    [[nodiscard]] virtual engine::Event<>& OnDefeated() = 0;
};

} // namespace game
