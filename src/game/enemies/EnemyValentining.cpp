/*
 * Runs the charm as one chain: Valentine sets a latch, grows the wings, takes the enemy out of the
 * fight and starts the float, all in the same call. The defeat follows from a delayed call, while
 * the removal is left to EnemyHealth with its own delay. Update then flaps the wings for as long
 * as the flag from StartFloatingAway is set. Missing references are skipped, so an enemy without
 * some of the parts still goes through the other steps.
 */
#include "game/enemies/EnemyValentining.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/EmodjiHandler.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/FloatAway.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/Ragdoll.h"
#include "game/enemies/SimpleGroundedEnemy.h"
#include "game/frame/AnimatorHashes.h"

namespace game {

ENGINE_COMPONENT(EnemyValentining)
{
    type.Field("_wings", &EnemyValentining::_wings)
        .Field("_animator", &EnemyValentining::_animator)
        .Field("_rigidbody", &EnemyValentining::_rigidbody)
        .Field("_characterController", &EnemyValentining::_characterController)
        .Field("_enemyComponent", &EnemyValentining::_enemyComponent)
        .Field("_ragdoll", &EnemyValentining::_ragdoll)
        .Field("_collider", &EnemyValentining::_collider)
        .Field("_lookAtTarget", &EnemyValentining::_lookAtTarget);
}

namespace {
// Radians per second inside the sine, so one full beat takes 2π / 10, about 0.63 s.
constexpr float kFlapFrequency = 10.0f;
constexpr float kFlapAmplitude = 10.0f;
constexpr float kWingRest = 15.0f;
} // namespace

void EnemyValentining::Valentine()
{
    if (_alreadyValentined)
        return;
    _alreadyValentined = true;
    GrowWings();
    LeaveTheFight();
    StartFloatingAway();
}

void EnemyValentining::GrowWings()
{
    engine::GameObject* wings = _wings.Get();
    if (wings == nullptr)
        return;
    // Shrunk to nothing before activation, so the wings do not show at full size before the tween
    // starts.
    wings->transform().SetLocalScale(glm::vec3(0.0f));
    wings->SetActive(true);
    engine::Tweens::Scale(wings->transform(), glm::vec3(1.0f), kWingsGrowSeconds);
}

void EnemyValentining::LeaveTheFight()
{
    SimpleGroundedEnemy* enemy = _enemyComponent.Get();
    if (enemy == nullptr)
        return;
    enemy->Stop();
    if (EnemyHealth* health = enemy->EnemyHealth())
        health->DeathOnInflated(kRemovedAfter);
    enemy->ChangeEmodji(Emodji::Valentined);
    CallLater(kDefeatedAfter, *enemy, [this] { RaiseDefeat(); });
}

// Resolves the enemy again, because it may have gone in the 2 s since the charm.
void EnemyValentining::RaiseDefeat()
{
    // Its handlers go with the defeat, so the removal at 5 s raises nothing more.
    if (SimpleGroundedEnemy* enemy = _enemyComponent.Get()) {
        // The raise has to come first; clearing before it would drop the handlers unheard.
        enemy->OnDefeated().Raise();
        enemy->OnDefeated().Clear();
    }
}

// Switches off the look-at, collider, ragdoll and character controller, which could otherwise
// steer or block the model, before DriftUp takes over the rigidbody's velocity.
void EnemyValentining::StartFloatingAway()
{
    if (LookAtTarget* look = _lookAtTarget.Get())
        look->SetEnabled(false);
    if (engine::Collider* body = _collider.Get())
        body->SetEnabled(false);
    if (Ragdoll* limbs = _ragdoll.Get())
        limbs->FullDisableRagdoll();
    flapping_ = true;
    if (engine::Animator* model = _animator.Get())
        model->SetTrigger(AnimatorHashes::Floating);
    if (engine::CharacterController* walker = _characterController.Get())
        walker->SetEnabled(false);
    engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr)
        return;
    body->SetKinematic(false);
    // DriftUp stops once the speed is reached, so gravity left on would then pull the body back
    // down.
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    StartSequence(DriftUp(engine::Ref<engine::Rigidbody>(body)));
}

void EnemyValentining::Update()
{
    if (flapping_)
        FlapWings();
}

void EnemyValentining::FlapWings()
{
    engine::GameObject* wings = _wings.Get();
    if (wings == nullptr || wings->transform().childCount() < 2)
        return;
    // The wings mirror each other around their rest angle: at s = 1 they stand at -5 and 5, at s =
    // -1 at -25 and 25.
    const float s = std::sin(kFlapFrequency * static_cast<float>(engine::Time::time()));
    wings->transform().GetChild(0)->SetLocalRotation(engine::AngleAxis(kFlapAmplitude * s - kWingRest, {0.0f, 0.0f, 1.0f}));
    wings->transform().GetChild(1)->SetLocalRotation(engine::AngleAxis(kWingRest - kFlapAmplitude * s, {0.0f, 0.0f, 1.0f}));
}

} // namespace game
