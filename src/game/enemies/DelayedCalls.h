#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace game {

// A call after `delay` seconds of game time that does nothing when `target` has been destroyed
// by then. It runs on the scene's deferred-call service; without one the call is dropped and
// the failed lookup is logged.
void CallLater(float delay, const engine::Object& target, std::function<void()> call);

} // namespace game
