/*
 * Drives an armed enemy through two gates: the player must have entered its route point, and it
 * must not be limp. Events from the point, the ragdoll and the health lead to TryStartAttack,
 * which sets the move and attack flags that the base's Stop clears. CustomUpdate reads those
 * flags: it turns the body first, then closes in, then tries to shoot. Before the player enters
 * the point, the enemy only turns, holds its gun and looks.
 */
#include "game/enemies/ShootingEnemy.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EmodjiHandler.h"
#include "game/enemies/EnemyGun.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/GunHoldIK.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/Ragdoll.h"
#include "game/player/IPlayerTarget.h"
#include "game/player/IRoutePoint.h"

namespace game {

ENGINE_COMPONENT(ShootingEnemy)
{
    type.Base<SimpleGroundedEnemy>()
        .Field("shootWhenDamaged", &ShootingEnemy::shootWhenDamaged)
        .Field("shootPeriod", &ShootingEnemy::shootPeriod)
        .Field("moveWhenTooFar", &ShootingEnemy::moveWhenTooFar)
        .Field("minDistanceToPlayer", &ShootingEnemy::minDistanceToPlayer)
        .Field("movementSpeed", &ShootingEnemy::movementSpeed)
        .Field("gun", &ShootingEnemy::gun)
        .Field("gunHoldIk", &ShootingEnemy::gunHoldIk);
}

namespace {
constexpr float kMotionStanding = 0.0f;
constexpr float kMotionRunning = 1.0f;
constexpr float kTurnRate = 2.0f;
} // namespace

void ShootingEnemy::Start()
{
    // The base must go first: it looks up the parent point that the next step subscribes to.
    SimpleGroundedEnemy::Start();
    if (IRoutePoint* point = parentPoint())
        point->OnPlayerEntered().Add(this, &ShootingEnemy::PlayerEntered);
    if (Ragdoll* limbs = ragdoll.Get())
        limbs->OnStandUp.Add(this, &ShootingEnemy::TryStartAttack);
    if (game::EnemyHealth* health = EnemyHealth())
        health->OnStopDamage.Add(this, &ShootingEnemy::TryStartWhenNotLimp);
}

void ShootingEnemy::OnDestroy()
{
    if (IRoutePoint* point = parentPoint())
        point->OnPlayerEntered().Remove(this, &ShootingEnemy::PlayerEntered);
    if (Ragdoll* limbs = ragdoll.Get())
        limbs->OnStandUp.Remove(this, &ShootingEnemy::TryStartAttack);
    if (game::EnemyHealth* health = EnemyHealth())
        health->OnStopDamage.Remove(this, &ShootingEnemy::TryStartWhenNotLimp);
    // The base comes last, after this class has taken its own handlers off the point, the ragdoll
    // and the health.
    SimpleGroundedEnemy::OnDestroy();
}

void ShootingEnemy::PlayerEntered()
{
    // Remembered even if the enemy cannot fight right now, so that a later stand-up or end of
    // damage can start the attack. Nothing in this class sets it back.
    launchedFromControlPoint_ = true;
    TryStartAttack();
}

void ShootingEnemy::TryStartWhenNotLimp()
{
    // When damage ends while the enemy is limp, the start is left to the ragdoll's OnStandUp.
    if (!IsRagdollActive())
        TryStartAttack();
}

void ShootingEnemy::TryStartAttack()
{
    if (!IsAlive() || !launchedFromControlPoint_)
        return;
    // Also lets an enemy that had already settled at its distance close in again if the player has
    // moved away meanwhile.
    canMove_ = true;
    canAttack_ = true;
    ChangeEmodji(Emodji::Angry);
}

void ShootingEnemy::CustomUpdate()
{
    const IPlayerTarget* target = Player();
    if (target == nullptr || IsRagdollActive()) {
        // A limp body must not be posed by the gun hold or the gaze, so both go off until an
        // update finds the enemy upright with a player present.
        SetHoldingAndLooking(false);
        return;
    }
    SetHoldingAndLooking(true);
    const glm::vec3 playerPosition = target->Place().position();
    const glm::vec3 towards = playerPosition - body().position();
    // A zero vector gives no direction to look in, hence the guard. The turn covers a share of the
    // remaining angle: with a 0.02 s frame the factor is 2 * 0.02 = 0.04, so it slows down as it
    // nears the player.
    if (glm::length(towards) > 0.0f)
        body().SetRotation(engine::Lerp(body().rotation(), engine::LookRotation(towards), kTurnRate * engine::Time::deltaTime()));
    if (!launchedFromControlPoint_)
        return;
    if (canMove_ && moveWhenTooFar)
        CloseIn(playerPosition);
    TryShoot();
}

void ShootingEnemy::SetHoldingAndLooking(bool on) const
{
    if (GunHoldIK* hold = gunHoldIk.Get())
        hold->canHold = on;
    if (LookAtTarget* look = lookAtTarget.Get())
        look->CanLookAt(on);
}

void ShootingEnemy::CloseIn(glm::vec3 playerPosition)
{
    // Once close enough the enemy stays for good, until it is started again.
    if (engine::Distance(body().position(), playerPosition) <= minDistanceToPlayer) {
        // Clearing canMove_ keeps CustomUpdate from calling this again, so a player who steps back
        // is not followed.
        canMove_ = false;
        SetMotion(kMotionStanding);
        return;
    }
    const glm::vec3 direction = engine::Normalized(playerPosition - body().position());
    // Scaled by frame time: at speed 3 and a 0.02 s frame the step is 0.06 units, along all three
    // axes.
    body().SetPosition(body().position() + direction * movementSpeed * engine::Time::deltaTime());
    SetMotion(kMotionRunning);
}

void ShootingEnemy::TryShoot()
{
    // Stop clears canAttack_ when an element hurts the enemy; this second condition lets it shoot
    // regardless while it lives.
    const bool hurtButShooting = shootWhenDamaged && IsAlive();
    if (!(canAttack_ || hurtButShooting) || engine::Time::time() <= attackTimer_)
        return;
    // The pause is drawn anew for each shot: with shootPeriod 1 and a shot at time 10, the next
    // comes after 11.3 to 11.9. The timer advances even when no gun is set.
    attackTimer_ = engine::Time::time() + shootPeriod + engine::Random::Range(kExtraPauseMin, kExtraPauseMax);
    if (EnemyGun* weapon = gun.Get())
        weapon->Fire();
}

} // namespace game
