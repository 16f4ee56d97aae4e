/*
 * Hands the engine two global defaults in Start: the frame rate target and the tweens' ease.
 */
#include "game/frame/TweenSetup.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_COMPONENT(TweenSetup) {}

void TweenSetup::Start()
{
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    engine::Tweens::SetDefaultEase(engine::Ease::Linear);
}

} // namespace game
