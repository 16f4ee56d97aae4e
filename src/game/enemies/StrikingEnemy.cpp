/*
 * Start hooks three events that can set the enemy running: the player entering the point, the
 * ragdoll standing up and damage stopping. After that CustomUpdate picks a place near the player,
 * turns and moves the body towards it and calls Strike, which ends the run within reach, triggers
 * the swing and schedules LandBlow. canMove_ and canAttack_ carry the state between these steps,
 * and attackTimer_ spaces the swings.
 */
#include "game/enemies/StrikingEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/EmodjiHandler.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/Ragdoll.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/IPlayerTarget.h"
#include "game/player/IRoutePoint.h"

namespace game {

ENGINE_COMPONENT(StrikingEnemy)
{
    type.Base<SimpleGroundedEnemy>()
        .Field("attackPeriod", &StrikingEnemy::attackPeriod)
        .Field("minAttackDistance", &StrikingEnemy::minAttackDistance)
        .Field("movementSpeed", &StrikingEnemy::movementSpeed);
}

namespace {
constexpr float kMotionRunning = 1.0f;
// Multiplied by the frame time to give the blend factor: at 0.02 s it is 0.04, so a frame closes
// about 4% of the remaining turn.
constexpr float kTurnRate = 2.0f;
// Offsets shorter than this count as no direction, because normalizing a zero vector divides by
// zero.
constexpr float kNoDirection = 1e-5f;
} // namespace

void StrikingEnemy::Start()
{
    SimpleGroundedEnemy::Start();
    if (IRoutePoint* point = parentPoint())
        point->OnPlayerEntered().Add(this, &StrikingEnemy::PlayerEntered);
    // Drawn once per enemy, so a group spreads out sideways instead of crowding onto one spot.
    targetSideOffset_ = engine::Random::Range(-kSideOffsetRange, kSideOffsetRange);
    if (Ragdoll* limbs = ragdoll.Get())
        limbs->OnStandUp.Add(this, &StrikingEnemy::TryStartRunNAttack);
    if (game::EnemyHealth* health = EnemyHealth())
        health->OnStopDamage.Add(this, &StrikingEnemy::TryStartWhenNotLimp);
}

void StrikingEnemy::OnDestroy()
{
    // The point, the limp body and the health may all outlive the enemy's behaviour.
    if (IRoutePoint* point = parentPoint())
        point->OnPlayerEntered().Remove(this, &StrikingEnemy::PlayerEntered);
    if (Ragdoll* limbs = ragdoll.Get())
        limbs->OnStandUp.Remove(this, &StrikingEnemy::TryStartRunNAttack);
    if (game::EnemyHealth* health = EnemyHealth())
        health->OnStopDamage.Remove(this, &StrikingEnemy::TryStartWhenNotLimp);
    SimpleGroundedEnemy::OnDestroy();
}

void StrikingEnemy::PlayerEntered()
{
    // Set before the call below, which refuses to start without it; until then, standing up or the
    // end of damage starts nothing.
    launchedFromControlPoint_ = true;
    TryStartRunNAttack();
}

void StrikingEnemy::TryStartWhenNotLimp()
{
    // A limp enemy is left to the ragdoll's OnStandUp, which makes the same start once it is on
    // its feet.
    if (!IsRagdollActive())
        TryStartRunNAttack();
}

void StrikingEnemy::TryStartRunNAttack()
{
    if (!IsAlive() || !launchedFromControlPoint_)
        return;
    canMove_ = true;
    canAttack_ = true;
    ChangeEmodji(Emodji::Angry);
    SetMotion(kMotionRunning);
    // Neighbouring runners start at different points of their cycle, so they run out of step.
    if (engine::Animator* model = animator.Get())
        model->Play(model->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, engine::Random::Value());
}

void StrikingEnemy::CustomUpdate()
{
    const IPlayerTarget* target = Player();
    LookAtTarget* look = lookAtTarget.Get();
    // Turning, moving and new swings all stop here, but a blow already scheduled still runs and
    // depends on canAttack_.
    if (target == nullptr || IsRagdollActive()) {
        if (look != nullptr)
            look->CanLookAt(false);
        return;
    }
    const engine::Transform& player = target->Place();
    // With minAttackDistance 5 and a side offset of 1, the place is 5 units ahead of the player
    // and 1 to the right. It is worked out afresh on each update, so it follows the player's
    // turns.
    targetPlace_ = player.position() + player.forward() * minAttackDistance + player.right() * targetSideOffset_;
    // A player looking up or down would otherwise lift or sink the place.
    targetPlace_.y = player.position().y;

    const glm::vec3 toPlace = targetPlace_ - body().position();
    const glm::vec3 direction = glm::length(toPlace) < kNoDirection ? glm::vec3(0.0f) : glm::normalize(toPlace);
    if (look != nullptr)
        look->CanLookAt(true);
    // Standing on its place the enemy keeps its facing.
    if (glm::length(direction) > 0.0f)
        body().SetRotation(engine::Lerp(body().rotation(), engine::LookRotation(direction), kTurnRate * engine::Time::deltaTime()));
    // At speed 3 and a frame time of 0.02 s a step is 0.06 units, far below the 1-unit strike
    // reach, so the enemy does not jump past its place.
    if (canMove_)
        body().SetPosition(body().position() + direction * movementSpeed * engine::Time::deltaTime());
    Strike();
}

void StrikingEnemy::Strike()
{
    if (engine::Distance(body().position(), targetPlace_) > kStrikeReach)
        return;
    canMove_ = false;
    SetMotion(0.0f);
    if (!canAttack_ || engine::Time::time() <= attackTimer_)
        return;
    // With attackPeriod 1, a swing at 10 s allows the next one only after 11 s.
    attackTimer_ = engine::Time::time() + attackPeriod;
    if (engine::Animator* model = animator.Get())
        model->SetTrigger(AnimatorHashes::Attack);
    OnAttack.Raise();
    CallLater(kBlowDelay, *this, [this] { LandBlow(); });
}

void StrikingEnemy::LandBlow()
{
    // Stopped during the swing (frozen, hit, charmed): the blow does not land.
    if (!canAttack_)
        return;
    if (IPlayerTarget* target = Player())
        target->TakeDamage();
}

} // namespace game
