#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class EnemyFiring;
class EnemyLightning;
class RoboLaserInflating;
class RoboLaserTelekinesing;

// A turret's hit points: fire and lightning wear it down, inflation and a telekinetic tear each
// take it all at once (scaled by the damage multiplier like every damage). At 0 it explodes, once.
class RoboLaserHealth : public engine::Behaviour {
public:
    float maxHealth = 100.0f;
    engine::Ref<EnemyFiring> firing;
    engine::Ref<EnemyLightning> lightning;
    engine::Ref<RoboLaserInflating> inflating;
    engine::Ref<RoboLaserTelekinesing> telekinesing;

    engine::Event<> OnExploded;

    void TakeDamage(float damage);
    [[nodiscard]] bool AlreadyExploded() const { return alreadyExploded_; }
    [[nodiscard]] float CurrentHealth() const { return currentHealth_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TakeFullDamage();
    void Explode();

    float currentHealth_ = 0.0f;
    bool alreadyExploded_ = false;
};

} // namespace game
