/*
 * Swells an enemy while inflation hits last and bursts it past maxSize. Inflate keeps two
 * sequences going: one enlarges the scale each physics step, the other stops that growth when the
 * effect time is over. Another hit during growth restarts only the stop timer. Bursting tells the
 * listeners, books the confetti and sends the body floating, and alreadyInflated_ keeps this from
 * happening twice.
 */
#include "game/enemies/EnemyInflating.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/FloatAway.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/PhysicsStepTimer.h"
#include "game/enemies/Ragdoll.h"
#include "game/frame/AnimatorHashes.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/UsefulMethods.h"

namespace game {

ENGINE_COMPONENT(EnemyInflating)
{
    type.Field("maxSize", &EnemyInflating::maxSize)
        .Field("getFat", &EnemyInflating::getFat)
        .Field("confettiDelay", &EnemyInflating::confettiDelay)
        .Field("animator", &EnemyInflating::animator)
        .Field("rigidbody", &EnemyInflating::rigidbody)
        .Field("lookAtTarget", &EnemyInflating::lookAtTarget)
        .Field("ragdoll", &EnemyInflating::ragdoll)
        .Field("collider", &EnemyInflating::collider);
}

void EnemyInflating::Awake()
{
    // An infinite or NaN maxSize could never be exceeded, so the enemy would grow without ever
    // bursting.
    if (!(std::isfinite(maxSize) && maxSize > 0.0f)) {
        engine::Log::Error("EnemyInflating on '{}' has a maxSize of {}; the enemy cannot be inflated", gameObject().name(), maxSize);
        usable_ = false;
    }
    if (!(std::isfinite(confettiDelay) && confettiDelay >= 0.0f)) {
        engine::Log::Error("EnemyInflating on '{}' has a confettiDelay of {}; it counts as 0", gameObject().name(), confettiDelay);
        confettiDelay = 0.0f;
    }
}

void EnemyInflating::Inflate(float inflationStep, float effectTime)
{
    if (alreadyInflated_ || !usable_ || !gameObject().activeInHierarchy())
        return;
    // A NaN step would stay in the scale for good, because each step builds on the scale before
    // it.
    if (!std::isfinite(inflationStep) || !std::isfinite(effectTime))
        return;
    // A running growth keeps the step of the hit that began it: after a hit of 0.1, one of 0.3
    // only prolongs the effect.
    if (actualEffect_.empty())
        actualEffect_ = StartSequence(Growth(inflationStep));
    // Effect times do not add up. Two 2 s hits one second apart end the growth about 3 s after the
    // first.
    StopSequence(delayedStopEffect_);
    delayedStopEffect_ = StartSequence(StopTimer(effectTime));
}

engine::Sequence EnemyInflating::Growth(float inflationStep)
{
    while (true) {
        GrowOneStep(inflationStep);
        co_await engine::Wait::PhysicsStep();
    }
}

void EnemyInflating::GrowOneStep(float inflationStep)
{
    // The step is added per physics step, not per second. From scale 1 with a step of 0.25 and
    // maxSize 2, the fourth step reaches 2.0 without bursting and the fifth, at 2.25, bursts.
    currentSize_ = transform().localScale() + glm::vec3(1.0f) * inflationStep;
    transform().SetLocalScale(currentSize_);
    if (getFat)
        if (engine::Animator* model = animator.Get())
            model->SetFloat(AnimatorHashes::FatValue, UsefulMethods::Remap(currentSize_.x, 0.0f, maxSize, 0.0f, 1.0f));
    if (currentSize_.x > maxSize && !alreadyInflated_)
        Burst();
}

engine::Sequence EnemyInflating::StopTimer(float effectTime)
{
    co_await WaitPhysicsSeconds(effectTime);
    StopSequence(actualEffect_);
    // Both handles are emptied before the event, so a listener already sees IsGrowing() as false
    // and may start a new growth.
    actualEffect_ = {};
    delayedStopEffect_ = {};
    onStopEffect_.Raise();
}

void EnemyInflating::Burst()
{
    // Set before the event is raised, so that a hit coming from a listener is already ignored.
    alreadyInflated_ = true;
    onInflated_.Raise(confettiDelay);
    CallLater(confettiDelay, *this, [this] { ConfettiExplosion(); });
    StartFloatingAway();
}

void EnemyInflating::StartFloatingAway()
{
    if (LookAtTarget* look = lookAtTarget.Get())
        look->SetEnabled(false);
    if (engine::Collider* body = collider.Get())
        body->SetEnabled(false);
    if (Ragdoll* limbs = ragdoll.Get())
        limbs->FullDisableRagdoll();
    if (engine::Animator* model = animator.Get())
        model->SetTrigger(AnimatorHashes::Floating);
    engine::Rigidbody* body = rigidbody.Get();
    if (body == nullptr)
        return;
    body->SetKinematic(false);
    body->SetUseGravity(false);
    StartSequence(DriftUp(engine::Ref<engine::Rigidbody>(body)));
}

void EnemyInflating::ConfettiExplosion()
{
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->SpawnObject(GameConstants::PoolConfetti, transform().position() + transform().up());
}

void EnemyInflating::OnDisable()
{
    // With the handles empty, the first hit after the object is enabled again starts a fresh
    // growth.
    actualEffect_ = {};
    delayedStopEffect_ = {};
}

} // namespace game
