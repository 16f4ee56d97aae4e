/*
 * Draws one velocity and one spin, then eases the body towards them in a coroutine that resumes
 * each physics step.
 */
#include "game/enemies/FloatAway.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/GameConstants.h"

namespace game {

namespace {

constexpr float kDriftAcceleration = 5.0f;
constexpr float kDriftReached = 0.95f;

} // namespace

engine::Sequence DriftUp(engine::Ref<engine::Rigidbody> body)
{
    const GameConstants* constants = GameConstants::Instance();
    // Without the constants the goal is zero, which any speed satisfies, so the loop ends before
    // changing the body.
    const glm::vec3 velocity = constants != nullptr ? constants->RndUpVelocity() : glm::vec3(0.0f);
    const glm::vec3 spin = constants != nullptr ? constants->RndAngularVelocity() : glm::vec3(0.0f);
    // Resolved again after each wait, since the body may be destroyed in between.
    while (engine::Rigidbody* rigidbody = body.Get()) {
        // Only speed is compared, not direction: a drift of 2 ends at 1.9.
        if (glm::length(rigidbody->velocity()) >= kDriftReached * glm::length(velocity))
            co_return;
        const float step = kDriftAcceleration * engine::Time::fixedDeltaTime();
        rigidbody->SetVelocity(engine::MoveTowards(rigidbody->velocity(), velocity, step));
        rigidbody->SetAngularVelocity(engine::MoveTowards(rigidbody->angularVelocity(), spin, step));
        co_await engine::Wait::PhysicsStep();
    }
}

} // namespace game
