/*
 * Grows a prop step by step for as long as inflation keeps being renewed, using two sequences: one
 * adds to the scale, the other stops the first when the effect time runs out. Passing maxSize
 * triggers Burst, which schedules the confetti, frees the body from gravity and contact and lets
 * it drift up. After that, alreadyInflated turns further Inflate calls away.
 */
#include "game/enemies/SimpleInflatingObject.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/FloatAway.h"
#include "game/enemies/PhysicsStepTimer.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(SimpleInflatingObject)
{
    type.Field("maxSize", &SimpleInflatingObject::maxSize)
        .Field("confettiDelay", &SimpleInflatingObject::confettiDelay)
        .Field("rigidbody", &SimpleInflatingObject::rigidbody)
        .Field("collider", &SimpleInflatingObject::collider);
}

void SimpleInflatingObject::Start() { currentSize = transform().localScale(); }

void SimpleInflatingObject::Inflate(float inflationStep, float effectTime)
{
    if (alreadyInflated)
        return;
    // Growth already running keeps its first step; a repeated call does not speed it up and only
    // restarts the stop timer.
    if (!growth_)
        growth_ = StartSequence(Grow(inflationStep));
    if (gameObject().activeInHierarchy()) {
        StopSequence(stopTimer_);
        stopTimer_ = StartSequence(StopGrowingAfter(effectTime));
    }
}

engine::Sequence SimpleInflatingObject::Grow(float inflationStep)
{
    while (true) {
        currentSize = transform().localScale() + glm::vec3(inflationStep);
        transform().SetLocalScale(currentSize);
        // The limit must be exceeded, not just reached: from scale 1 with step 0.25 and maxSize 2,
        // the fourth step gives 2.0 and the fifth, 2.25, bursts. The flag matters because the loop
        // goes on after the burst until the timer stops it.
        if (currentSize.x > maxSize && !alreadyInflated)
            Burst();
        co_await engine::Wait::PhysicsStep();
    }
}

engine::Sequence SimpleInflatingObject::StopGrowingAfter(float effectTime)
{
    co_await WaitPhysicsSeconds(effectTime);
    StopSequence(growth_);
    // An empty handle lets the next Inflate start a new growth. The scale is not set back, so that
    // growth continues from the size reached.
    growth_ = {};
    stopTimer_ = {};
}

void SimpleInflatingObject::Burst()
{
    alreadyInflated = true;
    CallLater(confettiDelay, *this, [this] { ConfettiExplosion(); });
    if (engine::Collider* own = collider.Get())
        own->SetEnabled(false);
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // A kinematic body would ignore forces, and gravity would work against the rise, so both
        // are switched off before the drift begins.
        body->SetKinematic(false);
        body->SetUseGravity(false);
    }
    StartSequence(DriftUp(rigidbody));
}

void SimpleInflatingObject::ConfettiExplosion()
{
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->SpawnObject(GameConstants::PoolConfetti, transform().position() + transform().up());
}

} // namespace game
