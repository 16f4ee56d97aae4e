#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class GunButtonsHolder;
class Observer;

// In the variant where new guns come from bonus levels, a bonus level lends its gun for a trial,
// leaves only that gun on the gun slider and takes it back when the level is left.
class NextNewGunForBonus : public engine::Behaviour {
public:
    // The stored gun numbers, -1 for none; a number that names no gun of a table reads -1.
    [[nodiscard]] static int CurrentTrialGun();
    [[nodiscard]] static int NextNewGun();

    // Data: the level screen's slider; found in the scene when not given.
    engine::Ref<GunButtonsHolder> gunButtonsHolder;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EndTrial();

    engine::Ref<Observer> hub_;
    bool onBonusLevel_ = false;
};

} // namespace game
