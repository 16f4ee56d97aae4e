#pragma once

#include "engine/core/Event.h"

namespace game {

// What an enemy asks of the control point it stands under: the fight there starts when the
// player arrives.
class IRoutePoint {
public:
    virtual ~IRoutePoint() = default;

    // Raised when the player's body enters the point; once, until the point takes its enemies
    // afresh.
    [[nodiscard]] virtual engine::Event<>& OnPlayerEntered() = 0;
};

} // namespace game
