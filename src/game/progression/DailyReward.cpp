/*
 * Keeps the daily reward's date and its shown flag in the preferences. IsDue relies on
 * LastRewardDate, which turns whatever text is stored into a date that a day can be added to.
 */
#include "game/progression/DailyReward.h"

#include <optional>
#include <string>

#include "engine/clock/DateTimeText.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PreferenceKeys.h"

namespace game {

namespace {

std::optional<engine::DateTime> ReadStoredDate(const std::string& text)
{
    // StoreRewardDate writes the invariant form, so it is tried first; a text that both parsers
    // accept is read as invariant.
    if (std::optional<engine::DateTime> invariant = engine::DateTimeText::ParseInvariant(text))
        return invariant;
    return engine::DateTimeText::ParseLocal(text);
}

} // namespace

engine::DateTime DailyReward::LastRewardDate(engine::DateTime now)
{
    const std::string text = engine::Prefs::GetString(GameConstants::PrefsLastDailyRewardDate, "");
    if (text.empty())
        return engine::DateTime::MinValue();
    const std::optional<engine::DateTime> stored = ReadStoredDate(text);
    // Without this bound, the AddDays(1) in IsDue could leave the representable range.
    if (!stored || *stored > engine::DateTime::MaxValue().AddDays(-1)) {
        engine::Log::Warning("'{}' holds '{}', which is not a date the daily reward can use; it counts as never collected",
                             GameConstants::PrefsLastDailyRewardDate, text);
        return engine::DateTime::MinValue();
    }
    return std::min(*stored, now);
}

// The comparison is strict: collected on Monday at 10:00, the reward is not due on Tuesday at
// exactly 10:00 but just after it.
bool DailyReward::IsDue(engine::DateTime now) { return LastRewardDate(now).AddDays(1) < now; }

void DailyReward::StoreRewardDate(engine::DateTime now)
{
    engine::Prefs::SetString(GameConstants::PrefsLastDailyRewardDate, engine::DateTimeText::Invariant(now));
}

bool DailyReward::IsShownThisRun() { return PreferenceKeys::IsFlagSet(GameConstants::PrefsDailyRewardIsShowedToday); }

void DailyReward::MarkShownThisRun() { PreferenceKeys::SetFlag(GameConstants::PrefsDailyRewardIsShowedToday); }

void DailyReward::ForgetShownThisRun() { engine::Prefs::SetInt(GameConstants::PrefsDailyRewardIsShowedToday, 0); }

void DailyReward::ResetDailyRewardDate()
{
    // The shown flag is not touched, so it still holds for the current run.
    engine::Prefs::DeleteKey(GameConstants::PrefsAppLaunchesCount);
    engine::Prefs::DeleteKey(GameConstants::PrefsLastDailyRewardDate);
}

} // namespace game
