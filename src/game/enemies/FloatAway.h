#pragma once

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The drift of what the elements lift out of play: once per physics step the body's velocity
// and spin move straight towards the game's random upward drift and spin by at most 5 units per
// second squared, until its speed is 0.95 of the drift's. Ends at once when the body is gone.
[[nodiscard]] engine::Sequence DriftUp(engine::Ref<engine::Rigidbody> body);

} // namespace game
