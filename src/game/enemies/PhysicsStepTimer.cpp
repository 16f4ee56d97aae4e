/*
 * Counts physics steps inside a sequence; zero or negative `seconds` end it without waiting a
 * step.
 */
#include "game/enemies/PhysicsStepTimer.h"

#include "engine/core/Time.h"

namespace game {

engine::Sequence WaitPhysicsSeconds(float seconds)
{
    float counted = 0.0f;
    while (counted < seconds) {
        counted += engine::Time::fixedDeltaTime();
        co_await engine::Wait::PhysicsStep();
    }
}

} // namespace game
