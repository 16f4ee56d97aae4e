/*
 * Flies a pooled shot in a straight line and brings it back on a timer. Launch aims it, sets its
 * velocity and starts the timer; subclasses may replace that timer through ReturnAfter or end the
 * flight at once through Return.
 */
#include "game/player/StraightShot.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(StraightShot) { type.Field("speed", &StraightShot::speed).Field("shotBody", &StraightShot::shotBody); }

void StraightShot::Awake()
{
    if (!shotBody)
        engine::Log::Error("Shot '{}' has no shotBody: it cannot fly", gameObject().name());
}

void StraightShot::Launch(glm::vec3 target)
{
    StopAllSequences();
    transform().SetRotation(ShotSteps::Facing(transform().position(), target));
    // The target gives only the direction, so the shot flies on past it: 20 units a second for 5
    // seconds is 100 units.
    SetVelocity(ShotSteps::DirectionTo(transform().position(), target) * speed);
    ReturnAfter(kFlightSeconds);
}

void StraightShot::ReturnAfter(float seconds)
{
    StopSequence(pendingReturn_);
    pendingReturn_ = StartSequence(ReturnLater(seconds));
}

engine::Sequence StraightShot::ReturnLater(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    Return();
}

void StraightShot::Return()
{
    StopAllSequences();
    SetVelocity(glm::vec3(0.0f));
    // Subclass cleanup runs while the shot is still out of its pool.
    OnReturned();
    ShotSteps::ReturnToPool(gameObject());
}

void StraightShot::SetVelocity(glm::vec3 velocity)
{
    if (engine::Rigidbody* body = shotBody.Get())
        body->SetVelocity(velocity);
}

} // namespace game
