/*
 * Lets an enemy wander around its starting place in spells of walking and rest, turning to the
 * player all the while. The route point's OnPlayerEntered sets it going; once movingTime is used
 * up, Walk books a pause that ends in StartMoving with a new target. CustomUpdate drives each
 * frame and does nothing without a player or while the ragdoll is active. Since the enemy faces
 * the player rather than its path, the animation blend is worked out from the angle between the
 * two.
 */
#include "game/enemies/EnemyRandomWalking.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/Ragdoll.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/IPlayerTarget.h"
#include "game/player/IRoutePoint.h"

namespace game {

ENGINE_COMPONENT(EnemyRandomWalking)
{
    type.Field("movementSpeed", &EnemyRandomWalking::movementSpeed)
        .Field("movementRadius", &EnemyRandomWalking::movementRadius)
        .Field("movingTime", &EnemyRandomWalking::movingTime)
        .Field("waitTime", &EnemyRandomWalking::waitTime)
        .Field("ragdoll", &EnemyRandomWalking::ragdoll)
        .Field("animator", &EnemyRandomWalking::animator)
        .Field("controller", &EnemyRandomWalking::controller);
}

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kTurnRate = 5.0f;
constexpr float kBlendDampTime = 0.2f;
constexpr int kWalkingLayer = 1;
} // namespace

void EnemyRandomWalking::Awake()
{
    // The centre of the wandering stays fixed here, even if the enemy is later moved elsewhere.
    startPlace_ = transform().position();
    controlPoint_ = GetComponentInParent<IRoutePoint>();
    if (IRoutePoint* point = controlPoint_.Get())
        point->OnPlayerEntered().Add(this, &EnemyRandomWalking::StartMoving);
    if (Ragdoll* limbs = ragdoll.Get()) {
        limbs->OnRagdoll.Add(this, &EnemyRandomWalking::WentLimp);
        limbs->OnStandUp.Add(this, &EnemyRandomWalking::StoodUp);
    }
}

// Looked for once the whole scene stands, whatever the order of its objects.
void EnemyRandomWalking::Start() { player_ = engine::FindObjectOfType<IPlayerTarget>(); }

void EnemyRandomWalking::OnDestroy()
{
    if (IRoutePoint* point = controlPoint_.Get())
        point->OnPlayerEntered().Remove(this, &EnemyRandomWalking::StartMoving);
    if (Ragdoll* limbs = ragdoll.Get()) {
        limbs->OnRagdoll.Remove(this, &EnemyRandomWalking::WentLimp);
        limbs->OnStandUp.Remove(this, &EnemyRandomWalking::StoodUp);
    }
}

void EnemyRandomWalking::StartMoving()
{
    // The move timer is not reset, so a call in the middle of a spell changes the target but not
    // the time left.
    ChooseTarget();
    isMoving_ = true;
}

void EnemyRandomWalking::ChooseTarget()
{
    // A radius of 5 gives a reach of 4 to 5; a radius of 0.5 gives 0 to 0.5. The radius must not
    // be negative, because std::clamp needs its lower bound to be no greater than its upper one.
    const float reach = engine::Random::Range(std::clamp(movementRadius - 1.0f, 0.0f, movementRadius), movementRadius);
    const glm::vec3 way = engine::Random::OnUnitSphere();
    // The height of the random direction is dropped, so the target can lie nearer than the reach:
    // direction (0.6, 0.8, 0) with reach 5 lands 3 units away. Depth along z is limited further by
    // kDepthLimit.
    currentTargetPlace_ = startPlace_ + glm::vec3(reach * way.x, 0.0f, std::clamp(reach * way.z, -kDepthLimit, kDepthLimit));
}

void EnemyRandomWalking::WentLimp()
{
    if (engine::CharacterController* walker = controller.Get())
        walker->SetEnabled(false);
    if (engine::Animator* model = animator.Get())
        model->SetLayerWeight(kWalkingLayer, 0.0f);
}

void EnemyRandomWalking::StoodUp()
{
    if (engine::CharacterController* walker = controller.Get())
        walker->SetEnabled(true);
    if (engine::Animator* model = animator.Get())
        model->SetLayerWeight(kWalkingLayer, 1.0f);
}

bool EnemyRandomWalking::IsRagdollActive() const
{
    const Ragdoll* limbs = ragdoll.Get();
    return limbs != nullptr && limbs->IsRagdollActive();
}

glm::vec3 EnemyRandomWalking::FlatDirectionTo(glm::vec3 place) const
{
    // Height is removed before normalising, so a player on higher ground neither tilts the enemy
    // nor slows its walk.
    return engine::Normalized(engine::ProjectOnPlane(place - transform().position(), kUp));
}

void EnemyRandomWalking::CustomUpdate()
{
    if (!player_ || IsRagdollActive())
        return;
    // Arrival is judged on the ground plane: the walker's height follows the floor.
    if (engine::Magnitude(engine::ProjectOnPlane(currentTargetPlace_ - transform().position(), kUp)) <= kArrivalDistance)
        ChooseTarget();
    // The target is settled by now, so the step and the blend of this frame agree on the
    // direction.
    Walk();
    TurnTowardsPlayer();
    UpdateWalkingBlend();
}

void EnemyRandomWalking::Walk()
{
    engine::CharacterController* walker = controller.Get();
    if (walker != nullptr && walker->isActiveAndEnabled())
        walker->SimpleMove(glm::vec3(0.0f));
    if (!isMoving_)
        return;
    // Only frames spent walking count towards movingTime; time as a ragdoll does not, because
    // CustomUpdate returns before this.
    moveTimer_ += engine::Time::deltaTime();
    if (moveTimer_ > movingTime) {
        moveTimer_ = 0.0f;
        isMoving_ = false;
        // The move below still runs in this frame, so the spell ends with one last step.
        PauseForAWhile();
    }
    if (walker != nullptr && walker->isActiveAndEnabled())
        walker->Move(FlatDirectionTo(currentTargetPlace_) * movementSpeed * engine::Time::deltaTime());
}

void EnemyRandomWalking::PauseForAWhile()
{
    // The pause runs on its own timer and goes on while the enemy is a ragdoll; walking then
    // resumes with the next CustomUpdate that gets through.
    CallLater(engine::Random::Range(waitTime.x, waitTime.y), *this, [this] { StartMoving(); });
}

void EnemyRandomWalking::TurnTowardsPlayer()
{
    const glm::vec3 towards = FlatDirectionTo(player_->Place().position());
    // A player straight above or below leaves no direction on the ground to look along, so the
    // rotation is kept.
    if (engine::Magnitude(towards) <= 0.0f)
        return;
    // Turns by a share of what remains, so the turn slows as it closes in: a 0.02 s frame covers a
    // tenth of the rest.
    transform().SetRotation(engine::Lerp(transform().rotation(), engine::LookRotation(towards, kUp), kTurnRate * engine::Time::deltaTime()));
}

// Turns the signed angle between facing and path, in degrees, into a blend of forward (x) and
// sideways (y). The quadrant is chosen first: 45 gives (1, 1) and -120 gives (-1, -1). The narrow
// cones tested afterwards overrule it, so 5 gives (1, 0) and 175 gives (-1, 0), a straight walk
// without a sideways part.
glm::vec2 EnemyRandomWalking::BlendFor(float alpha)
{
    glm::vec2 blend;
    if (alpha > 90.0f)
        blend = {-1.0f, 1.0f};
    else if (alpha > 0.0f)
        blend = {1.0f, 1.0f};
    else if (alpha > -90.0f)
        blend = {1.0f, -1.0f};
    else
        blend = {-1.0f, -1.0f};
    if (alpha > -10.0f && alpha < 10.0f)
        blend = {1.0f, 0.0f};
    if ((alpha > 170.0f && alpha < 180.0f) || (alpha > -180.0f && alpha < -170.0f))
        blend = {-1.0f, 0.0f};
    return blend;
}

void EnemyRandomWalking::UpdateWalkingBlend()
{
    // A resting enemy blends back to zero, the standing pose of both motions.
    glm::vec2 blend{0.0f};
    if (isMoving_)
        blend = BlendFor(engine::SignedAngle(transform().forward(), FlatDirectionTo(currentTargetPlace_), kUp));
    verticalMoveValue_ = blend.x;
    horizontalMoveValue_ = blend.y;
    engine::Animator* model = animator.Get();
    if (model == nullptr)
        return;
    // The blend jumps between whole values as the angle crosses a limit; the damping time spreads
    // each jump over several frames.
    model->SetFloat(AnimatorHashes::VerticalMotion, verticalMoveValue_, kBlendDampTime, engine::Time::deltaTime());
    model->SetFloat(AnimatorHashes::HorizontalMotion, horizontalMoveValue_, kBlendDampTime, engine::Time::deltaTime());
}

} // namespace game
