/*
 * Answers how long ago each building was last emptied, from date-time text in the prefs. Every
 * question about readiness goes through LastCoinsTakeTime, which also writes: a missing or
 * unreadable time is replaced by now.
 */
#include "game/city/MiningProgress.h"

#include <algorithm>
#include <unordered_map>

#include "engine/clock/Clock.h"
#include "engine/clock/DateTimeText.h"
#include "engine/clock/TextFormat.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/city/CityCellData.h"
#include "game/city/CityProgress.h"

namespace game {

namespace {

// Stored times found later than the clock, each with the moment it was first found so: that
// moment stands in for it while the text stays the same, so the wait runs from there.
struct FutureTime {
    std::string text;
    engine::DateTime standIn;
};

std::unordered_map<std::string, FutureTime>& FutureTimes()
{
    static std::unordered_map<std::string, FutureTime> times;
    return times;
}

// Stored 15:00 read at 12:00 returns 12:00, so 0 has elapsed; read at 12:10 it still returns
// 12:00, so 10 minutes have. Once the clock reaches 15:00 the entry is dropped and the stored time
// counts again.
engine::DateTime NotAfterNow(std::string_view key, const std::string& text, engine::DateTime stored, engine::DateTime now)
{
    auto& times = FutureTimes();
    const auto found = times.find(std::string(key));
    if (stored <= now) {
        if (found != times.end())
            times.erase(found);
        return stored;
    }
    if (found != times.end() && found->second.text == text)
        return std::min(found->second.standIn, now);
    times[std::string(key)] = FutureTime{text, now};
    return now;
}

} // namespace

std::string MiningProgress::BuildingPrefsKey(glm::vec3 cellPosition)
{
    // Height is left out, so cells must differ in x or z. Changing this format would orphan the
    // times already saved.
    return "MBTK-" + engine::TextFormat::Number(cellPosition.x) + ":" + engine::TextFormat::Number(cellPosition.z);
}

engine::DateTime MiningProgress::LastCoinsTakeTime(std::string_view key)
{
    const engine::DateTime now = engine::Clock::Now();
    if (engine::Prefs::HasKey(key)) {
        const std::string text = engine::Prefs::GetString(key);
        if (const std::optional<engine::DateTime> stored = engine::DateTimeText::ParseInvariant(text))
            return NotAfterNow(key, text, *stored, now);
        engine::Log::Warning("Mining time \"{}\" cannot be read; its period starts again now", key);
    }
    UpdateLastCoinsTakeTime(key);
    return now;
}

void MiningProgress::UpdateLastCoinsTakeTime(std::string_view key)
{
    engine::Prefs::SetString(key, engine::DateTimeText::Invariant(engine::Clock::Now()));
}

std::int64_t MiningProgress::MiningSecondsElapsed(std::string_view key)
{
    const engine::DateTime last = LastCoinsTakeTime(key);
    // The clock is read a second time here and may have stepped back in between.
    return std::max<std::int64_t>(0, (engine::Clock::Now() - last).wholeSeconds());
}

bool MiningProgress::IsTimeToTakeCoins(std::string_view key, std::int64_t secondsToGetCoins)
{
    return MiningSecondsElapsed(key) >= secondsToGetCoins;
}

bool MiningProgress::IsTimeToTakeCoinsOnCell(const CityCellData& cellData)
{
    if (cellData.IsFree())
        return false;
    // The same one-minute minimum as MiningBuilding::MiningSeconds, so the launcher's sign and the
    // building agree; the data's own MiningSeconds has none.
    const std::int64_t period = std::max<std::int64_t>(1, cellData.buildingData.miningMinutes) * 60;
    return IsTimeToTakeCoins(BuildingPrefsKey(cellData.localPosition), period);
}

bool MiningProgress::HasNewMinedCoins()
{
    const CityProgress* city = CityProgress::Instance();
    if (city == nullptr || !city->IsOpen())
        return false;
    const auto& cells = city->Data().cellsData;
    // Stops at the first ready cell. Checking a built cell with no stored time starts its period.
    return std::any_of(cells.begin(), cells.end(), [](const CityCellData& cell) { return IsTimeToTakeCoinsOnCell(cell); });
}

} // namespace game
