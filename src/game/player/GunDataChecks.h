#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// Load-time checks of the tuning values a gun or shot is given in the scene. A value out of its
// range is logged, naming the object and the field, and replaced by `fallback`, so a typing
// error in the data never gives a ball that cannot grow or a shot that never leaves.
namespace GunDataChecks {

// `value` when it is above 0.
[[nodiscard]] float Positive(float value, float fallback, const engine::GameObject& owner, std::string_view field);
// `value` when it is 0 or more.
[[nodiscard]] float NotNegative(float value, float fallback, const engine::GameObject& owner, std::string_view field);

} // namespace GunDataChecks

} // namespace game
