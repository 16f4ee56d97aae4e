/*
 * Decides which value a remote configuration plays: a forced default first, then a manual override
 * from Prefs, then the publisher SDK's value. The functions keep no state of their own.
 */
#include "game/remote/RemoteConfigRules.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/Services.h"

namespace game::RemoteConfigRules {

std::string ManualKeyFor(std::string_view configKey) { return "Manual" + std::string(configKey) + "Config"; }

// A key never written and one reset to kNoOverride look the same here, so that number cannot serve
// as an override.
std::optional<std::int32_t> StoredOverride(std::string_view manualKey)
{
    const std::int32_t stored = engine::Prefs::GetInt(manualKey, kNoOverride);
    if (stored == kNoOverride)
        return std::nullopt;
    return stored;
}

void StoreOverride(std::string_view manualKey, std::int32_t value) { engine::Prefs::SetInt(manualKey, value); }

std::int32_t Resolve(Keys keys, std::int32_t defaultValue, bool forceDefault)
{
    if (forceDefault) {
        engine::Log::Info("Remote config {} = {} (forced default)", keys.configKey, defaultValue);
        return defaultValue;
    }
    if (const std::optional<std::int32_t> manual = StoredOverride(keys.manualKey)) {
        engine::Log::Info("Remote config {} = {} (manual override {})", keys.configKey, *manual, keys.manualKey);
        return *manual;
    }
    const std::int32_t remote = platform::Services::Publisher().GetRemoteInt(keys.configKey, defaultValue);
    engine::Log::Info("Remote config {} = {} (publisher SDK, default {})", keys.configKey, remote, defaultValue);
    return remote;
}

// With last 1 the values go 0, 1, 0. A value outside the range starts again at 0, and the test
// also keeps the addition from overflowing.
std::int32_t NextInCycle(std::int32_t current, std::int32_t last)
{
    if (current < 0 || current >= last)
        return 0;
    return current + 1;
}

// Any value other than 0 counts as on and becomes 0.
std::int32_t Toggled(std::int32_t current) { return current == 0 ? 1 : 0; }

} // namespace game::RemoteConfigRules
