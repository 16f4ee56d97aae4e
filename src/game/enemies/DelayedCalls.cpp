/*
 * Forwards the call and its target to the UsefulMethods instance, or discards it without one.
 */
#include "game/enemies/DelayedCalls.h"

#include "game/frame/UsefulMethods.h"

namespace game {

void CallLater(float delay, const engine::Object& target, std::function<void()> call)
{
    if (UsefulMethods* calls = UsefulMethods::Instance())
        calls->DelayedCall(delay, target, std::move(call));
}

} // namespace game
