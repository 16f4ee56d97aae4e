/*
 * Shows a flame effect when hit by fire and hides it after a wait counted in physics time. Each
 * hit replaces the pending wait.
 */
#include "game/enemies/SimpleFiringObject.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/PhysicsStepTimer.h"

namespace game {

ENGINE_COMPONENT(SimpleFiringObject) { type.Field("fireEffect", &SimpleFiringObject::fireEffect); }

void SimpleFiringObject::Fire(float /*fullEffectDamage*/, float effectTime)
{
    if (engine::GameObject* effect = fireEffect.Get())
        effect->SetActive(true);
    // Without this the older wait would put the flames out early: hits at 0 s and 2 s with
    // effectTime 3 must end at 5 s, not 3 s.
    StopSequence(stopTimer_);
    stopTimer_ = {};
    if (gameObject().activeInHierarchy())
        stopTimer_ = StartSequence(StopAfter(effectTime));
}

engine::Sequence SimpleFiringObject::StopAfter(float effectTime)
{
    co_await WaitPhysicsSeconds(effectTime);
    if (engine::GameObject* effect = fireEffect.Get())
        effect->SetActive(false);
    stopTimer_ = {};
}

} // namespace game
