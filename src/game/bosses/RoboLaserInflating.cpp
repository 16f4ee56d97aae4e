/*
 * Enlarges the turret by a fixed amount each physics step for as long as inflation keeps being
 * applied. Inflate runs two sequences side by side: Growth scales the object, and StopTimer ends
 * Growth when the effect time runs out.
 */
#include "game/bosses/RoboLaserInflating.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/PhysicsStepTimer.h"

namespace game {

ENGINE_COMPONENT(RoboLaserInflating) { type.Field("maxSize", &RoboLaserInflating::maxSize); }

void RoboLaserInflating::Awake()
{
    if (!(std::isfinite(maxSize) && maxSize > 0.0f)) {
        engine::Log::Error("RoboLaserInflating on '{}' has a maxSize of {}; the turret cannot be inflated", gameObject().name(), maxSize);
        alreadyInflated_ = true;
    }
}

void RoboLaserInflating::Start() { currentSize_ = transform().localScale(); }

void RoboLaserInflating::Inflate(float inflationStep, float effectTime)
{
    if (alreadyInflated_ || !gameObject().activeInHierarchy() || !std::isfinite(inflationStep) || !std::isfinite(effectTime))
        return;
    // A call during growth keeps the running step size and only renews the time.
    if (growth_.empty())
        growth_ = StartSequence(Growth(inflationStep));
    // An older timer left running would end the growth too early.
    StopSequence(stopTimer_);
    stopTimer_ = StartSequence(StopTimer(effectTime));
}

engine::Sequence RoboLaserInflating::Growth(float inflationStep)
{
    while (true) {
        currentSize_ = transform().localScale() + glm::vec3(1.0f) * inflationStep;
        transform().SetLocalScale(currentSize_);
        // With maxSize 2 and a step of 0.25 from scale 1, the fourth step gives exactly 2 and the
        // fifth raises the event.
        if (currentSize_.x > maxSize && !alreadyInflated_) {
            alreadyInflated_ = true;
            OnInflated.Raise();
        }
        co_await engine::Wait::PhysicsStep();
    }
}

engine::Sequence RoboLaserInflating::StopTimer(float effectTime)
{
    co_await WaitPhysicsSeconds(effectTime);
    StopSequence(growth_);
    growth_ = {};
    stopTimer_ = {};
}

} // namespace game
