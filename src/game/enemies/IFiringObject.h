#pragma once

namespace game {

// A target that fire can set alight: `fullEffectDamage` dealt over `effectTime` seconds. Shots may
// call it every frame while a ray holds the target.
class IFiringObject {
public:
    virtual ~IFiringObject() = default;
    virtual void Fire(float fullEffectDamage, float effectTime) = 0;
};

} // namespace game
