#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Observer;

// In the variant where new guns come from bonus levels, a bonus level lends its gun for a trial
// and takes it back when the level is left. Limiting the gun buttons to the lent gun belongs to
// the gun buttons, which are not in the game yet.
class NextNewGunForBonus : public engine::Behaviour {
public:
    // The stored gun numbers, -1 for none; a number that names no gun of a table reads -1.
    [[nodiscard]] static int CurrentTrialGun();
    [[nodiscard]] static int NextNewGun();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EndTrial();

    engine::Ref<Observer> hub_;
};

} // namespace game
