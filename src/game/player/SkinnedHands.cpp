/*
 * Moves the hands between an action and an idle place and drives their animators. SetInGunPlaces
 * supplies the two places; until then, attack and idle change only the pose value. Attack moves
 * the hands one step per call, while idle leaves the way to tweens, so both first stop tweens
 * still running, which would pull against the new move.
 */
#include "game/player/SkinnedHands.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/AnimatorHashes.h"
#include "game/player/HandsEffectsHolder.h"
#include "game/player/HandsInGunPlacesHolder.h"

namespace game {

ENGINE_COMPONENT(SkinnedHands)
{
    type.Field("skinType", &SkinnedHands::skinType)
        .Field("effectsPlaces", &SkinnedHands::effectsPlaces)
        .Field("hands", &SkinnedHands::hands)
        .Field("colorChangeable", &SkinnedHands::colorChangeable);
}

void SkinnedHands::SetInGunPlaces(const HandsInGunPlacesHolder& places)
{
    idlePosition_ = places.IdlePosition();
    actionPosition_ = places.ActionPosition();
}

void SkinnedHands::SwitchEffects(HandsEffectsHolder& effects)
{
    // The old effects go back before the new ones are placed, so passing the holder already worn
    // takes them off and puts them on again.
    if (HandsEffectsHolder* worn = currentEffectsHolder_.Get())
        worn->ReturnEffects();
    currentEffectsHolder_ = &effects;
    effects.PlaceEffects(effectsPlaces, colorChangeable);
}

void SkinnedHands::StopIdleMove()
{
    idleMove_.Kill();
    idleTurn_.Kill();
    idleMove_ = engine::Tween();
    idleTurn_ = engine::Tween();
}

void SkinnedHands::PlayAttackAnimation()
{
    StopIdleMove();
    if (const engine::GameObject* action = actionPosition_.Get()) {
        // One call covers only this frame's share of the way, so arriving takes repeated calls;
        // the clamp makes a long frame land on the place and not beyond it.
        const float fraction = engine::Clamp01(engine::Time::deltaTime() * kReachRate);
        const engine::Transform& place = action->transform();
        transform().SetPositionAndRotation(glm::mix(transform().position(), place.position(), fraction),
                                           engine::Slerp(transform().rotation(), place.rotation(), fraction));
    }
    SetGeneralHandsPose(1.0f);
}

void SkinnedHands::PlayIdleAnimation()
{
    StopIdleMove();
    if (const engine::GameObject* idle = idlePosition_.Get()) {
        // Local values are used, so the hands reach the place only when both sit in the same
        // parent space. Each call starts the full duration over.
        idleMove_ = engine::Tweens::LocalMove(transform(), idle->transform().localPosition(), kIdleMoveSeconds);
        idleTurn_ = engine::Tweens::LocalRotate(transform(), idle->transform().localRotation(), kIdleMoveSeconds);
    }
    SetGeneralHandsPose(0.0f);
}

void SkinnedHands::SetGeneralHandsPose(float pose)
{
    for (const auto& hand : hands)
        if (engine::Animator* animator = hand.Get())
            animator->SetFloat(AnimatorHashes::GeneralHandsPose, pose);
}

void SkinnedHands::AnimateShot()
{
    for (const auto& hand : hands)
        if (engine::Animator* animator = hand.Get())
            animator->SetTrigger(AnimatorHashes::TapAttack);
}

} // namespace game
