/*
 * Writes date-times as fixed-width text and reads the same two forms back. Both parsers share
 * ParsePattern, which collects digits by position and leaves range checks to DateTime::FromParts.
 * The round trip is exact to the second, since the patterns have no slot for microseconds.
 */
#include "engine/clock/DateTimeText.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A fixed-width pattern: 'M' 'd' 'y' 'H' 'm' 's' stand for digits of that part, any other
// character must match itself.
struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Equal lengths are required first, so text can be indexed alongside the pattern. Digits build up
// from the left: "2024" passes through 2, 20 and 202. A well-formed but impossible date such as
// "02/30/2024 00:00:00" is turned down by FromParts.
std::optional<DateTime> ParsePattern(std::string_view text, std::string_view pattern)
{
    if (text.size() != pattern.size())
        return std::nullopt;
    Parts parts;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char slot = pattern[i];
        const char c = text[i];
        int* target = nullptr;
        switch (slot) {
        case 'y': target = &parts.year; break;
        case 'M': target = &parts.month; break;
        case 'd': target = &parts.day; break;
        case 'H': target = &parts.hour; break;
        case 'm': target = &parts.minute; break;
        case 's': target = &parts.second; break;
        default:
            if (c != slot)
                return std::nullopt;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        *target = *target * 10 + (c - '0');
    }
    return DateTime::FromParts(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
}

// These must match the format strings in Invariant and Local field for field, or written text will
// not parse back. A separator cannot be one of the six slot letters.
constexpr std::string_view kInvariantPattern = "MM/dd/yyyy HH:mm:ss";
constexpr std::string_view kLocalPattern = "yyyy-MM-dd HH:mm:ss";

} // namespace

std::string DateTimeText::HourMinute(DateTime time) { return fmt::format("{:02}:{:02}", time.hour(), time.minute()); }

std::string DateTimeText::Invariant(DateTime time)
{
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", time.month(), time.day(), time.year(), time.hour(), time.minute(), time.second());
}

std::optional<DateTime> DateTimeText::ParseInvariant(std::string_view text) { return ParsePattern(text, kInvariantPattern); }

std::string DateTimeText::Local(DateTime time)
{
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.year(), time.month(), time.day(), time.hour(), time.minute(), time.second());
}

std::optional<DateTime> DateTimeText::ParseLocal(std::string_view text) { return ParsePattern(text, kLocalPattern); }

DateTime DateTimeText::ParseLocalOrEarliest(std::string_view text, std::string_view source)
{
    // Empty text returns without a warning; only text that fails to parse is logged.
    if (text.empty())
        return DateTime::MinValue();
    if (const auto parsed = ParseLocal(text))
        return *parsed;
    Log::Warning("Date '{}' in '{}' is not of the form {}; using the earliest date instead", text, source, kLocalPattern);
    return DateTime::MinValue();
}

} // namespace engine
