/*
 * Answers with the pinned moment if one is set, and otherwise converts the system clock to local
 * calendar parts on each call.
 */
#include "engine/clock/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

std::optional<DateTime> pinnedNow;

DateTime LocalNow()
{
    // Seconds and microseconds both come from this one reading, so they belong to the same moment.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1'000'000;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return DateTime::MinValue();
    // A leap second (60) is folded into the second before it.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // tm counts years from 1900 and months from 0, so 124 and 1 mean February 2024.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second,
                               static_cast<int>(micros < 0 ? micros + 1'000'000 : micros))
        .value_or(DateTime::MinValue());
}

} // namespace

DateTime Clock::Now() { return pinnedNow ? *pinnedNow : LocalNow(); }

void Clock::SetNowForTests(std::optional<DateTime> now) { pinnedNow = now; }

} // namespace engine
