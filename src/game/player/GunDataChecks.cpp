/*
 * Both public checks hand their range test to one helper, which returns a finite value in range
 * unchanged and otherwise logs an error and returns the fallback.
 */
#include "game/player/GunDataChecks.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game::GunDataChecks {

namespace {

float Checked(bool ok, float value, float fallback, const engine::GameObject& owner, std::string_view field, std::string_view rule)
{
    // Infinity passes both range tests, so isfinite is what turns it away; NaN already fails
    // either comparison.
    if (ok && std::isfinite(value))
        return value;
    engine::Log::Error("'{}': {} is {}, which is not {}; using {}", owner.name(), field, value, rule, fallback);
    return fallback;
}

} // namespace

float Positive(float value, float fallback, const engine::GameObject& owner, std::string_view field)
{
    return Checked(value > 0.0f, value, fallback, owner, field, "above 0");
}

float NotNegative(float value, float fallback, const engine::GameObject& owner, std::string_view field)
{
    return Checked(value >= 0.0f, value, fallback, owner, field, "0 or more");
}

} // namespace game::GunDataChecks
