/*
 * Turns floating-point values into text with fixed spellings for the special cases, and logs
 * patterns that fail to format.
 */
#include "engine/clock/TextFormat.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Kept generic so that a float is formatted as a float: 0.1f gives "0.1", without the extra digits
// of its double value.
template <typename F>
std::string NumberText(F value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also equals 0, so it loses its sign here.
    if (value == 0)
        return "0";
    return fmt::format("{}", value);
}

} // namespace

std::string TextFormat::Number(float value) { return NumberText(value); }
std::string TextFormat::Number(double value) { return NumberText(value); }

void TextFormat::LogBrokenPattern(std::string_view pattern, std::string_view reason)
{
    Log::Error("Text pattern '{}' does not fit its arguments: {}", pattern, reason);
}

} // namespace engine
