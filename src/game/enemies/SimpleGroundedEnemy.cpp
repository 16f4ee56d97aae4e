/*
 * Turns health events into the body's reactions for grounded enemies. Start finds the parent point
 * and the ground, then subscribes handlers that stop the enemy, shake it, drop it limp or schedule
 * its death. Recovery is delayed and goes through TryStandUp, which first checks that the enemy
 * still lies over the ground remembered at Start. Both ways of dying, by damage and by inflation,
 * end in Die, which runs its steps once. Derived classes share the move, attack and launch flags,
 * which Stop clears except for the launch one.
 */
#include "game/enemies/SimpleGroundedEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/EmodjiHandler.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/Ragdoll.h"
#include "game/frame/AnimatorHashes.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/player/IRoutePoint.h"

namespace game {

ENGINE_COMPONENT(SimpleGroundedEnemy)
{
    type.Base<Enemy>()
        .Field("checkGroundRayLength", &SimpleGroundedEnemy::checkGroundRayLength)
        .Field("emodjiHandler", &SimpleGroundedEnemy::emodjiHandler)
        .Field("animator", &SimpleGroundedEnemy::animator)
        .Field("lookAtTarget", &SimpleGroundedEnemy::lookAtTarget)
        .Field("ragdoll", &SimpleGroundedEnemy::ragdoll)
        .Field("cacheGroundRayLength", &SimpleGroundedEnemy::cacheGroundRayLength);
}

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kMotionStanding = 0.0f;
// Shares one animator parameter with the standing value 0 and the running value 1 that
// ShootingEnemy sets, so the three must stay distinct.
constexpr float kMotionShaking = 2.0f;
constexpr float kRecoverDelayMin = 0.1f;
constexpr float kRecoverDelayMax = 0.3f;

} // namespace

// Set-up ---------------------------------------------------------------------------------------

void SimpleGroundedEnemy::Start()
{
    Enemy::Start();
    parentPoint_ = GetComponentInParent<IRoutePoint>();
    FindGround();
    AimGazeAtPlayer();
    SubscribeToHealth();
}

glm::vec3 SimpleGroundedEnemy::GroundRayOrigin() const
{
    const Ragdoll* limbs = ragdoll.Get();
    const engine::Rigidbody* spine = limbs != nullptr ? limbs->Spine() : nullptr;
    // A limp body can move away from the enemy's root, so the spine tells where it really lies;
    // the root serves when there is no ragdoll or spine.
    const glm::vec3 from = spine != nullptr ? spine->transform().position() : transform().position();
    // Starts one unit higher so that the ray does not begin at or below the surface. The ray
    // lengths count from here: a length of 2 reaches one unit below the spine.
    return from + kUp;
}

void SimpleGroundedEnemy::FindGround()
{
    engine::RaycastHit hit;
    // A miss leaves the enemy where it was placed and ground_ empty, and LiesOverItsGround then
    // fails at the first attempt to stand up.
    if (!engine::Physics::Raycast(GroundRayOrigin(), -kUp, cacheGroundRayLength, hit, GameConstants::LayerGroundMask))
        return;
    // The object itself is remembered, not its height, because the later check compares identity.
    // The root then snaps down or up to the hit point.
    ground_ = &hit.collider->gameObject();
    transform().SetPosition(hit.point);
}

void SimpleGroundedEnemy::AimGazeAtPlayer()
{
    LookAtTarget* look = lookAtTarget.Get();
    const IPlayerTarget* player = Player();
    if (look != nullptr && player != nullptr)
        look->SetIKTarget(&player->View());
}

void SimpleGroundedEnemy::SubscribeToHealth()
{
    game::EnemyHealth* health = enemyHealth.Get();
    if (health == nullptr) {
        engine::Log::Error("Enemy '{}' has no enemyHealth: it never reacts to the elements", gameObject().name());
        return;
    }
    // Unsubscribing uses this remembered reference, so the handlers come off the health they were
    // added to even if enemyHealth is changed later.
    subscribedHealth_ = health;
    health->OnDamaged.Add(this, &SimpleGroundedEnemy::StopAndShake);
    health->OnCollision.Add(this, &SimpleGroundedEnemy::StopAndFall);
    health->OnCollected.Add(this, &SimpleGroundedEnemy::StopAndFall);
    // A collected enemy gets two reactions to one event: it falls limp, and its spine is fixed in
    // place.
    health->OnCollected.Add(this, &SimpleGroundedEnemy::HangFromSpine);
    health->OnInflated.Add(this, &SimpleGroundedEnemy::StopAndDieLater);
    health->OnNormalized.Add(this, &SimpleGroundedEnemy::TryRecoverLater);
    health->OnDefeated.Add(this, &SimpleGroundedEnemy::RagdollDeath);
}

void SimpleGroundedEnemy::UnsubscribeFromHealth()
{
    game::EnemyHealth* health = subscribedHealth_.Get();
    // Empty when Start found no health or the health is already gone; there is nothing left to
    // remove then.
    if (health == nullptr)
        return;
    health->OnDamaged.Remove(this, &SimpleGroundedEnemy::StopAndShake);
    health->OnCollision.Remove(this, &SimpleGroundedEnemy::StopAndFall);
    health->OnCollected.Remove(this, &SimpleGroundedEnemy::StopAndFall);
    health->OnCollected.Remove(this, &SimpleGroundedEnemy::HangFromSpine);
    health->OnInflated.Remove(this, &SimpleGroundedEnemy::StopAndDieLater);
    health->OnNormalized.Remove(this, &SimpleGroundedEnemy::TryRecoverLater);
    health->OnDefeated.Remove(this, &SimpleGroundedEnemy::RagdollDeath);
}

void SimpleGroundedEnemy::OnDestroy() { UnsubscribeFromHealth(); }

// Queries --------------------------------------------------------------------------------------

bool SimpleGroundedEnemy::IsRagdollActive() const
{
    const Ragdoll* limbs = ragdoll.Get();
    return limbs != nullptr && limbs->IsRagdollActive();
}

engine::Transform& SimpleGroundedEnemy::body() const { return transform(); }

void SimpleGroundedEnemy::SetMotion(float motionValue) const
{
    if (engine::Animator* model = animator.Get())
        model->SetFloat(AnimatorHashes::MotionValue, motionValue);
}

// Reactions ------------------------------------------------------------------------------------

void SimpleGroundedEnemy::Stop()
{
    canMove_ = false;
    // Both flags stay off until something starts the enemy again, as TryStartAttack does in
    // ShootingEnemy; standing up does not set them here.
    canAttack_ = false;
    ChangeEmodji(Emodji::Damaged);
    SetMotion(kMotionStanding);
}

void SimpleGroundedEnemy::ChangeEmodji(Emodji emodji)
{
    if (EmodjiHandler* emoji = emodjiHandler.Get())
        emoji->SetEmodji(emodji);
}

void SimpleGroundedEnemy::StopAndShake()
{
    Stop();
    // Must follow Stop, which writes the standing value to the same parameter; in the other order
    // the enemy would not shake.
    SetMotion(kMotionShaking);
}

void SimpleGroundedEnemy::StopAndFall()
{
    Stop();
    if (Ragdoll* limbs = ragdoll.Get())
        limbs->SetRagdollEnabled(true);
}

void SimpleGroundedEnemy::HangFromSpine()
{
    Ragdoll* limbs = ragdoll.Get();
    // A kinematic body is not moved by gravity or forces, so the spine stays put while the other
    // limbs dangle from it.
    if (engine::Rigidbody* spine = limbs != nullptr ? limbs->Spine() : nullptr)
        spine->SetKinematic(true);
}

void SimpleGroundedEnemy::StopAndDieLater(float delay)
{
    Stop();
    // The delay comes with the health's event. If damage kills the enemy before it runs out, the
    // guard in Die keeps the death from counting twice.
    CallLater(delay, *this, [this] { Die(); });
}

void SimpleGroundedEnemy::TryRecoverLater()
{
    const game::EnemyHealth* health = enemyHealth.Get();
    const float recoverTime = health != nullptr ? health->RecoverTime() : 0.0f;
    // The random part keeps enemies freed together from rising in step: with a recover time of 2 s
    // they try after 2.1 to 2.3 s. Each event schedules its own attempt, so TryStandUp checks the
    // state afresh.
    CallLater(recoverTime + engine::Random::Range(kRecoverDelayMin, kRecoverDelayMax), *this, [this] { TryStandUp(); });
}

void SimpleGroundedEnemy::TryStandUp()
{
    game::EnemyHealth* health = enemyHealth.Get();
    if (health == nullptr)
        return;
    // Thrown off its ground (onto a roof, into the void), the enemy does not get up again.
    if (!LiesOverItsGround())
        health->TakeDamage(health->MaxHealth());
    // Catches both an enemy that died during the wait and one killed by the damage dealt just
    // above; neither may leave the ragdoll state.
    if (!health->IsAlive())
        return;
    SetMotion(kMotionStanding);
    if (Ragdoll* limbs = ragdoll.Get())
        limbs->SetRagdollEnabled(false);
    ChangeEmodji(Emodji::Angry);
}

bool SimpleGroundedEnemy::LiesOverItsGround() const
{
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(GroundRayOrigin(), -kUp, checkGroundRayLength, hit, GameConstants::LayerGroundMask))
        return false;
    // Only the very object found at Start counts: another ground object, even at the same height,
    // fails the test. With the spine at height 0.5 and a length of 2, the ray runs from 1.5 down
    // to -0.5.
    return ground_ && &hit.collider->gameObject() == ground_.Get();
}

void SimpleGroundedEnemy::RagdollDeath()
{
    Ragdoll* limbs = ragdoll.Get();
    if (limbs != nullptr) {
        // The ragdoll gets its own delayed removal because, once detached, it no longer goes away
        // with the enemy.
        limbs->DelayedDestroy();
        limbs->SetRagdollEnabled(true);
        // The limp body stays behind when the enemy's root goes.
        limbs->transform().SetParent(nullptr, true);
    }
    // Has to come after the detaching, since Die destroys this object and its children with it.
    Die();
}

void SimpleGroundedEnemy::Die()
{
    // A charmed enemy that also bursts from inflation would die twice.
    if (died_)
        return;
    // Set before any event is raised, so a handler that leads back here returns at the guard.
    died_ = true;
    ChangeEmodji(Emodji::Defeated);
    if (Observer* hub = Observer::Instance())
        hub->OnEnemyDefeated.Raise();
    OnDefeated().Raise();
    // Subscribers are dropped after their one notice, and only then is the object destroyed, so
    // they are told while it still exists.
    OnDefeated().Clear();
    engine::Destroy(&gameObject());
}

} // namespace game
