#pragma once

#include "game/player/StraightShot.h"

namespace game {

// The inflation gun's single shot: passes through what cannot swell; the first inflatable body
// it meets swells once, a striking enemy among them stops for `effectTime`, and the shot goes
// back to its pool.
class InflationShot : public StraightShot {
public:
    float inflationStep = 0.01f;
    float effectTime = 1.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void StopForAWhile(engine::GameObject& body) const;
};

} // namespace game
