#pragma once

namespace game {

// Marks an enemy projectile: the polymorph and valentine shots neutralise what carries it.
class IProjectile {
public:
    virtual ~IProjectile() = default;
};

} // namespace game
