/*
 * Switches a turret's three particle systems in step with its attack: embers and light during the
 * charge, the laser added for the shot, all off when stopped. A missing system is skipped and the
 * others still work.
 */
#include "game/bosses/RoboLaserEffect.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/frame/UsefulMethods.h"

namespace game {

ENGINE_COMPONENT(RoboLaserEffect)
{
    type.Field("chargeEmbers", &RoboLaserEffect::chargeEmbers).Field("chargeLight", &RoboLaserEffect::chargeLight).Field("laser", &RoboLaserEffect::laser);
}

namespace {

void Show(const engine::Ref<engine::ParticleSystem>& effect, bool shown)
{
    engine::ParticleSystem* particles = effect.Get();
    if (particles == nullptr)
        return;
    // The object is activated before Play, since a particle system on an inactive object doesn't
    // run.
    particles->gameObject().SetActive(shown);
    if (shown)
        particles->Play();
}

} // namespace

void RoboLaserEffect::StartCharge()
{
    Show(chargeEmbers, true);
    Show(chargeLight, true);
}

void RoboLaserEffect::Charge(float currentChargeTime, float fullChargeTime)
{
    if (engine::ParticleSystem* light = chargeLight.Get())
        light->SetStartLifetime(fullChargeTime);
    // The radius follows the elapsed charge, from the start value at 0 to the full value at
    // fullChargeTime.
    if (engine::ParticleSystem* embers = chargeEmbers.Get())
        embers->SetShapeRadius(UsefulMethods::Remap(currentChargeTime, 0.0f, fullChargeTime, kEmbersRadiusAtStart, kEmbersRadiusAtFull));
}

void RoboLaserEffect::Shoot()
{
    Show(laser, true);
    // The embers stay on behind the beam at a fixed radius until DisableEffects.
    if (engine::ParticleSystem* embers = chargeEmbers.Get())
        embers->SetShapeRadius(kEmbersRadiusWhileShooting);
}

void RoboLaserEffect::DisableEffects()
{
    Show(chargeEmbers, false);
    Show(chargeLight, false);
    Show(laser, false);
}

bool RoboLaserEffect::IsBeamShown() const
{
    const engine::ParticleSystem* beam = laser.Get();
    // Reads the object's own active flag, so a hidden parent doesn't change the answer.
    return beam != nullptr && beam->gameObject().activeSelf();
}

} // namespace game
