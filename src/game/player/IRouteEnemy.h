#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace game {

// What the route asks of an enemy that stands at a control point: the point counts its defeat,
// the camera turns to it while it lives. Every enemy of the game implements it; the route keeps
// only weak handles, so an enemy that is destroyed reads as gone.
class IRouteEnemy {
public:
    virtual ~IRouteEnemy() = default;

    // Raised once, when the enemy is defeated.
    [[nodiscard]] virtual engine::Event<>& OnDefeated() = 0;
    [[nodiscard]] virtual bool IsAlive() const = 0;
    // Taken away by an element (lifted, swallowed): no longer a target, alive or not.
    [[nodiscard]] virtual bool IsCollected() const = 0;
    [[nodiscard]] virtual glm::vec3 Position() const = 0;
    // How far above Position the camera looks.
    [[nodiscard]] virtual float LookAtAdditiveHeight() const = 0;
};

} // namespace game
