#pragma once

#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A turret's look: embers that gather while it charges, a glow whose particles last the charge
// time, and the beam.
class RoboLaserEffect : public MonoCached {
public:
    static constexpr float kEmbersRadiusAtStart = 0.5f;
    static constexpr float kEmbersRadiusAtFull = 3.0f;
    static constexpr float kEmbersRadiusWhileShooting = 2.0f;

    engine::Ref<engine::ParticleSystem> chargeEmbers;
    engine::Ref<engine::ParticleSystem> chargeLight;
    engine::Ref<engine::ParticleSystem> laser;

    void StartCharge();
    void Charge(float currentChargeTime, float fullChargeTime);
    void Shoot();
    void DisableEffects();
    [[nodiscard]] bool IsBeamShown() const;
};

} // namespace game
