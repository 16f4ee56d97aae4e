/*
 * Turns hits into damage events spread over time, using two sequences: one raises damage on every
 * physics step, the other ends it. A hit starts the damage sequence only if none is running, but
 * replaces the stop timer each time. Both handles are emptied when the timer ends or the object is
 * disabled, and an empty actualEffect_ is what lets the next hit set a new rate.
 */
#include "game/enemies/ContinuousDamageReceiver.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/PhysicsStepTimer.h"

namespace game {

void ContinuousDamageReceiver::Hit(float fullEffectDamage, float effectTime)
{
    if (!(std::isfinite(effectTime) && effectTime > 0.0f) || !std::isfinite(fullEffectDamage)) {
        if (!reportedBadTime_)
            engine::Log::Error("'{}' was hit with a damage of {} over {} s; such hits are ignored", gameObject().name(),
                               fullEffectDamage, effectTime);
        reportedBadTime_ = true;
        return;
    }
    SetEffectShown(true);
    // Sequences run only on an active object; an inactive enemy just shows the effect.
    if (!gameObject().activeInHierarchy())
        return;
    if (actualEffect_.empty()) {
        // With a physics step of 0.02 s, a damage of 50 over 2 s gives 100 steps of 0.5 each.
        const float steps = effectTime / engine::Time::fixedDeltaTime();
        actualEffect_ = StartSequence(DamageSequence(fullEffectDamage / steps));
    }
    // Without stopping the old timer, it would end the burn at the first hit's time despite the
    // new hit.
    StopSequence(delayedStopEffect_);
    delayedStopEffect_ = StartSequence(StopTimer(effectTime));
}

engine::Sequence ContinuousDamageReceiver::DamageSequence(float perStep)
{
    while (true) {
        onDamagedByEffect_.Raise(perStep);
        co_await engine::Wait::PhysicsStep();
    }
}

engine::Sequence ContinuousDamageReceiver::StopTimer(float effectTime)
{
    co_await WaitPhysicsSeconds(effectTime);
    StopSequence(actualEffect_);
    // The handles are emptied before OnStopEffect is raised, so a handler that hits again starts a
    // fresh burn.
    actualEffect_ = {};
    delayedStopEffect_ = {};
    SetEffectShown(false);
    onStopEffect_.Raise();
}

void ContinuousDamageReceiver::PrepareToDisable() { SetEffectShown(false); }

void ContinuousDamageReceiver::OnDisable()
{
    // The engine drops the sequences of an inactive object; the receiver is idle again.
    actualEffect_ = {};
    delayedStopEffect_ = {};
    SetEffectShown(false);
}

void ContinuousDamageReceiver::SetEffectShown(bool shown) const
{
    if (engine::GameObject* shownEffect = effect.Get())
        shownEffect->SetActive(shown);
}

} // namespace game
