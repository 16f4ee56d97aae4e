/*
 * Tells a tap from a hold by timing the touch, and moves one hand for each. Update adds up the
 * touch's duration, eases the right hand towards the idle or action place and sets its pose; at
 * the end of the touch the same timer decides whether the left hand throws.
 */
#include "game/player/TelekiFireLightningHands.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/GunDataChecks.h"

namespace game {

ENGINE_COMPONENT(TelekiFireLightningHands)
{
    type.Field("rightHand", &TelekiFireLightningHands::rightHand)
        .Field("leftHand", &TelekiFireLightningHands::leftHand)
        .Field("idlePlace", &TelekiFireLightningHands::idlePlace)
        .Field("actionPlace", &TelekiFireLightningHands::actionPlace)
        .Field("attackDelay", &TelekiFireLightningHands::attackDelay);
}

engine::Transform* TelekiFireLightningHands::HolderOf(const engine::Ref<engine::Animator>& hand)
{
    // Falls back to the animator's own transform when it has no parent, and gives null only for an
    // empty reference.
    engine::Animator* animator = hand.Get();
    if (animator == nullptr)
        return nullptr;
    engine::Transform* parent = animator->transform().parent();
    return parent != nullptr ? parent : &animator->transform();
}

void TelekiFireLightningHands::Awake()
{
    attackDelay = GunDataChecks::NotNegative(attackDelay, kDefaultAttackDelay, gameObject(), "attackDelay");
}

void TelekiFireLightningHands::Update()
{
    if (engine::Input::touchEnded()) {
        // Must come before the timer is cleared, since the throw reads how long the touch lasted.
        TryThrowWithLeftHand();
        attackDelayTimer_ = 0.0f;
    }
    float pose = 0.0f;
    engine::GameObject* goal = idlePlace.Get();
    if (engine::Input::touchDown()) {
        attackDelayTimer_ += engine::Time::deltaTime();
        // Until the delay is over the touch may still be a tap, so the right hand keeps its place
        // and pose. With a delay of 0.1 and frames of 0.04 s, the timer reads 0.04, 0.08, 0.12,
        // and the third frame starts the reach.
        if (attackDelayTimer_ < attackDelay)
            return;
        pose = 1.0f;
        goal = actionPlace.Get();
    }
    engine::Transform* holder = HolderOf(rightHand);
    if (holder != nullptr && goal != nullptr) {
        // A 0.02 s frame covers a tenth of the remaining way; the clamp makes a frame longer than
        // 0.2 s land on the goal instead of overshooting.
        const float fraction = engine::Clamp01(engine::Time::deltaTime() * kFollowRate);
        const engine::Transform& place = goal->transform();
        holder->SetPosition(engine::Lerp(holder->position(), place.position(), fraction));
        holder->SetRotation(engine::Slerp(holder->rotation(), place.rotation(), fraction));
    }
    if (engine::Animator* hand = rightHand.Get())
        hand->SetFloat(AnimatorHashes::GeneralHandsPose, pose);
}

void TelekiFireLightningHands::TryThrowWithLeftHand()
{
    // Held past the delay, the touch was an attack of the right hand.
    if (attackDelayTimer_ > attackDelay)
        return;
    engine::Animator* hand = leftHand.Get();
    engine::Transform* holder = HolderOf(leftHand);
    const engine::GameObject* out = actionPlace.Get();
    const engine::GameObject* home = idlePlace.Get();
    if (hand == nullptr || holder == nullptr || out == nullptr || home == nullptr)
        return;
    hand->SetTrigger(AnimatorHashes::TapAttack);
    // Takes 1.1 seconds in all: 0.3 out, 0.5 waiting, 0.3 back. The moves use local positions, so
    // the holder and both places need the same parent space.
    engine::Tweens::NewSequence(&holder->gameObject())
        .Append(engine::Tweens::LocalMove(*holder, out->transform().localPosition(), kThrowMoveSeconds))
        .AppendInterval(kThrowPauseSeconds)
        .Append(engine::Tweens::LocalMove(*holder, home->transform().localPosition(), kThrowMoveSeconds));
}

} // namespace game
