/*
 * Checks when the daily reward is due, how the stored date is read and how it is written. Most
 * checks pass the current time in as an argument and put the last collection date in the
 * preferences as text, so the result depends on these two values and not on the real clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/clock/Clock.h"
#include "engine/clock/DateTimeText.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/progression/DailyReward.h"

namespace game::testing {
namespace {

// The optional is dereferenced unchecked, so the parts must form a real date.
engine::DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return *engine::DateTime::FromParts(year, month, day, hour, minute, second);
}

class DailyRewardTest : public GameFixture {
protected:
    void TearDown() override
    {
        // Drops any time set for a test, so that it can't carry over into the next one.
        engine::Clock::SetNowForTests(std::nullopt);
        GameFixture::TearDown();
    }
    static void Store(const std::string& text) { engine::Prefs::SetString(GameConstants::PrefsLastDailyRewardDate, text); }
};

TEST_F(DailyRewardTest, TheOfferIsDueADayAfterTheStoredDateInEitherFormAndAnUnusableTextCountsAsNeverCollected)
{
    const engine::DateTime now = At(2024, 3, 10, 12);
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool due;
        bool warned;
    };
    // The offer needs strictly more than a day: at noon on 10 March, 11:59:59 the day before is
    // due and 12:00:00 is not. The month comes first, so "13/03/2024" has no valid month. The last
    // row is a readable date, but no later day can be represented after it.
    const Case cases[] = {
        {"nothing stored", std::nullopt, true, false},
        {"collected a day and a second ago", "03/09/2024 11:59:59", true, false},
        {"collected exactly a day ago", "03/09/2024 12:00:00", false, false},
        {"collected this morning", "03/10/2024 08:00:00", false, false},
        {"the older local form, two days ago", "2024-03-08 12:00:00", true, false},
        {"the older local form, this morning", "2024-03-10 08:00:00", false, false},
        {"day and month swapped by another culture", "13/03/2024 08:00:00", true, true},
        {"not a date", "yesterday", true, true},
        {"the latest representable date", "12/31/9999 23:59:59", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        if (c.stored)
            Store(*c.stored);
        engine::Log::ClearRecent();
        EXPECT_EQ(DailyReward::IsDue(now), c.due);
        EXPECT_EQ(engine::Log::Contains(engine::LogType::Warning, "LastDailyRewardDate"), c.warned);
        EXPECT_EQ(engine::Prefs::HasKey(GameConstants::PrefsLastDailyRewardDate), c.stored.has_value()) << "a read never writes";
    }
}

// A date in the future is read as the present, so the wait is never longer than a day from now.
// The text itself stays, and once the clock passes it the usual rule applies again: a day and a
// second later the offer is due.
TEST_F(DailyRewardTest, ADateLaterThanNowCountsAsNowAndStaysStored)
{
    Store("06/01/2030 09:00:00"); // collected with the clock set years ahead
    const engine::DateTime now = At(2024, 3, 10, 12);
    EXPECT_EQ(DailyReward::LastRewardDate(now), now);
    EXPECT_FALSE(DailyReward::IsDue(now));
    EXPECT_TRUE(DailyReward::IsDue(At(2030, 6, 2, 9, 0, 1)));
    EXPECT_EQ(engine::Prefs::GetString(GameConstants::PrefsLastDailyRewardDate), "06/01/2030 09:00:00");
}

TEST_F(DailyRewardTest, TheDateIsWrittenInTheCultureIndependentForm)
{
    // The single-digit 5 and 9 show that minutes and seconds are padded to two digits.
    DailyReward::StoreRewardDate(At(2024, 2, 29, 23, 5, 9));
    EXPECT_EQ(engine::Prefs::GetString(GameConstants::PrefsLastDailyRewardDate), "02/29/2024 23:05:09");
}

} // namespace
} // namespace game::testing
