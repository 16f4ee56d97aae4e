#pragma once

namespace game {

// A target that poison can reach; the same contract as IFiringObject.
class IPoisoningObjects {
public:
    virtual ~IPoisoningObjects() = default;
    virtual void Fire(float fullEffectDamage, float effectTime) = 0;
};

} // namespace game
