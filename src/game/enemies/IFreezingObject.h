#pragma once

namespace game {

// A target that ice can freeze; the same contract as IFiringObject. A class that implements
// several of the three answers them all with its one Fire.
class IFreezingObject {
public:
    virtual ~IFreezingObject() = default;
    virtual void Fire(float fullEffectDamage, float effectTime) = 0;
};

} // namespace game
