/*
 * Runs a pooled element shot on two timers started together at the launch: one sets it moving
 * after a short wait, the other returns it. Touching a body calls the subclass's Touch and does
 * not itself stop the flight. Return undoes what the flight left behind, so the object can be
 * launched again.
 */
#include "game/player/TimedElementShot.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/player/GunDataChecks.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(TimedElementShot)
{
    type.Field("speed", &TimedElementShot::speed)
        .Field("disableTime", &TimedElementShot::disableTime)
        .Field("shotBody", &TimedElementShot::shotBody)
        .Field("effectTime", &TimedElementShot::effectTime)
        .Field("fullEffectDamage", &TimedElementShot::fullEffectDamage)
        .Field("trailRenderer", &TimedElementShot::trailRenderer);
}

void TimedElementShot::Awake()
{
    if (!shotBody)
        engine::Log::Error("Shot '{}' has no shotBody: it cannot fly", gameObject().name());
    disableTime = GunDataChecks::Positive(disableTime, kDefaultDisableTime, gameObject(), "disableTime");
}

void TimedElementShot::Launch(glm::vec3 target)
{
    StopAllSequences();
    transform().SetRotation(ShotSteps::Facing(transform().position(), target));
    // The shot hangs still until StartLater gives it speed.
    SetVelocity(glm::vec3(0.0f));
    SetTrailEmitting(true);
    // Both timers count from the launch: with the defaults the shot moves for 3 - 0.2 = 2.8
    // seconds and covers 56 units at speed 20.
    StartSequence(ReturnLater());
    StartSequence(StartLater(target));
}

engine::Sequence TimedElementShot::StartLater(glm::vec3 target)
{
    co_await engine::Wait::Seconds(kStartDelay);
    // The direction is worked out when the wait ends, from wherever the shot is by then.
    SetVelocity(ShotSteps::DirectionTo(transform().position(), target) * speed);
}

engine::Sequence TimedElementShot::ReturnLater()
{
    co_await engine::Wait::Seconds(disableTime);
    Return();
}

void TimedElementShot::Return()
{
    StopAllSequences();
    // A scale tween still running would overwrite the zero scale set next, so tweens are killed
    // first. Launch does not restore the scale; the shot has to be grown separately for its next
    // flight.
    engine::Tweens::Kill(gameObject());
    transform().SetLocalScale(glm::vec3(0.0f));
    SetVelocity(glm::vec3(0.0f));
    SetTrailEmitting(false);
    ShotSteps::ReturnToPool(gameObject());
}

void TimedElementShot::SetTrailEmitting(bool emitting)
{
    engine::TrailRenderer* trail = trailRenderer.Get();
    if (trail == nullptr)
        return;
    // Cleared both ways, so a new flight never starts from where the last one ended.
    trail->Clear();
    trail->SetEmitting(emitting);
}

void TimedElementShot::OnTriggerEnter(engine::Collider& other) { Touch(other.gameObject()); }

void TimedElementShot::SetVelocity(glm::vec3 velocity)
{
    if (engine::Rigidbody* body = shotBody.Get())
        body->SetVelocity(velocity);
}

} // namespace game
