#pragma once

#include "engine/sequence/Sequence.h"

namespace game {

// The stop timer of the elements' effects: adds one physics step's length and waits for the next
// step until `seconds` have been counted, so an effect of one second ends after 50 steps.
[[nodiscard]] engine::Sequence WaitPhysicsSeconds(float seconds);

} // namespace game
