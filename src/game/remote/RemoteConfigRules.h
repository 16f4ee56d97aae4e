#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The rules every remote configuration shares: where its value comes from, and how the manual
// switch of the developer tools steps it.
//
// Which source gives the value, first match wins: the configuration's force-default flag; a
// manual override, an int other than -1 stored under the manual key; the publisher SDK's value
// for the remote key, which is the default when the SDK has none (also before readiness). Values
// are kept as they come, also outside a configuration's enumeration: readers that need a variant
// check them.
namespace RemoteConfigRules {

inline constexpr std::int32_t kNoOverride = -1;

struct Keys {
    std::string_view configKey; // the remote key
    std::string_view manualKey; // where the manual override is stored
};

// "Manual" + key + "Config": the manual key of the configurations whose remote key is data.
[[nodiscard]] std::string ManualKeyFor(std::string_view configKey);

// The stored manual override, if any.
[[nodiscard]] std::optional<std::int32_t> StoredOverride(std::string_view manualKey);
// Stores `value` under the manual key; kNoOverride gives the choice back to the server.
void StoreOverride(std::string_view manualKey, std::int32_t value);

// The value by the precedence above; logs it with its source, so a run shows what is in force.
[[nodiscard]] std::int32_t Resolve(Keys keys, std::int32_t defaultValue, bool forceDefault);

// The manual switch of a cycle 0 … last: one step on, and 0 once past the last value. A current
// value outside the cycle (a server value above it, a negative one) also gives 0.
[[nodiscard]] std::int32_t NextInCycle(std::int32_t current, std::int32_t last);
// The manual switch of an on/off configuration: 0 becomes 1, anything else 0.
[[nodiscard]] std::int32_t Toggled(std::int32_t current);

} // namespace RemoteConfigRules

} // namespace game
