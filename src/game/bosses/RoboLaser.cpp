/*
 * Drives one turret through idle, charging and shooting. StartAttack begins a sequence that adds
 * up frame time and passes it to the effect, until the charge is full and the beam comes on;
 * StopAttack returns to idle from either state. The owner reads the shooting flag to deal damage.
 */
#include "game/bosses/RoboLaser.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/bosses/RoboLaserEffect.h"
#include "game/bosses/RoboLaserHealth.h"

namespace game {

ENGINE_COMPONENT(RoboLaser)
{
    type.Field("fullChargeTime", &RoboLaser::fullChargeTime)
        .Field("laserEffect", &RoboLaser::laserEffect)
        .Field("health", &RoboLaser::health)
        .Field("center", &RoboLaser::center);
}

void RoboLaser::Awake()
{
    // Written as a negated test so that NaN is caught along with infinity, zero and negative
    // values.
    if (!(std::isfinite(fullChargeTime) && fullChargeTime > 0.0f)) {
        engine::Log::Error("RoboLaser '{}' has a fullChargeTime of {}; taking 1 s", gameObject().name(), fullChargeTime);
        fullChargeTime = 1.0f;
    }
}

void RoboLaser::SetTarget(engine::Transform* target) { lookAtTarget_ = engine::Ref<engine::Transform>(target); }

void RoboLaser::CustomUpdate()
{
    if (const engine::Transform* target = lookAtTarget_.Get())
        transform().LookAt(target->position());
}

void RoboLaser::StartAttack()
{
    // Ends a charge still under way; two sequences would both add to chargeTimer_ and fill it too
    // fast.
    StopSequence(charging_);
    isCharging_ = true;
    isShooting_ = false;
    chargeTimer_ = 0.0f;
    if (RoboLaserEffect* effect = laserEffect.Get())
        effect->StartCharge();
    charging_ = StartSequence(Charging());
}

engine::Sequence RoboLaser::Charging()
{
    while (isCharging_) {
        chargeTimer_ += engine::Time::deltaTime();
        if (RoboLaserEffect* effect = laserEffect.Get())
            effect->Charge(chargeTimer_, fullChargeTime);
        if (chargeTimer_ > fullChargeTime) {
            Shoot();
            co_return;
        }
        // One step per frame, so the timer grows by each frame's time once.
        co_await engine::Wait::EndOfFrame();
    }
}

void RoboLaser::Shoot()
{
    isCharging_ = false;
    isShooting_ = true;
    if (RoboLaserEffect* effect = laserEffect.Get())
        effect->Shoot();
}

void RoboLaser::StopAttack()
{
    StopSequence(charging_);
    charging_ = {};
    isCharging_ = false;
    isShooting_ = false;
    if (RoboLaserEffect* effect = laserEffect.Get())
        effect->DisableEffects();
}

} // namespace game
