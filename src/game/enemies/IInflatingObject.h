#pragma once

namespace game {

// A target that swells by `inflationStep` per physics step for `effectTime` seconds.
class IInflatingObject {
public:
    virtual ~IInflatingObject() = default;
    virtual void Inflate(float inflationStep, float effectTime) = 0;
};

} // namespace game
