/*
 * Starts the shipped game at a series of pinned dates and checks the money, the stored gift index
 * and the gun after each start. StartAt is how the tests enter a scene: it pins the clock before
 * the scene runs, boots or revisits, then plays one frame so the gift check has happened before
 * anything is read. The save carries over from one start to the next, so the starts of a test
 * build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/GunProgress.h"
#include "game/progression/ValentineDailyReward.h"
#include "game/ui/ShippedGameFixture.h"
#include "game/ui/ValentineGift.h"

namespace game::testing {
namespace {

// The shipped level UI on shown level 3 with the valentine event on.
class ValentineDailyRewardTest : public ShippedGameFixture {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp, so the event is already switched on when that runs.
        valentineEvent = 1;
        ShippedGameFixture::SetUp();
        engine::Prefs::SetInt("currentUILevel", 3);
    }
    // A new scene start at `now`: the gifts' check runs at its start.
    void StartAt(engine::DateTime now)
    {
        Pin(now);
        // A null hub selects a full boot. Later starts revisit instead, which keeps the progress
        // made so far.
        if (hub == nullptr)
            Boot();
        else
            Revisit();
        Frames(1);
    }
    // The stored index doubles as the count of gifts given: it reads 1 after the first start and
    // stays at 3 once the gun has been given.
    [[nodiscard]] static int GiftsGiven() { return engine::Prefs::GetInt(PreferenceKeys::PrefsCurrentRewardIndex); }
    [[nodiscard]] static bool HasGun() { return GunProgress::IsGunUnlockedToUse(GunType::ValentineGun); }
};

TEST_F(ValentineDailyRewardTest, OneGiftACalendarDayThenTheGunAndNothingAfter)
{
    struct Step {
        const char* when;
        engine::DateTime now;
        int money;
        int given;
        bool gun;
    };
    // All rows share one save, so money is a running total: 1000 from the first gift, 5000 more
    // from the second makes 6000, and the third gives the gun and no coins. Only 61 seconds lie
    // between the starts at 23:59:00 and 00:00:01, yet both pay, so the calendar day counts and
    // not a span of 24 hours. Exactly 00:00:00 still counts as the old day.
    const Step steps[] = {
        {"the first start", At(2024, 2, 12, 23, 59), 1000, 1, false},
        {"the same day", At(2024, 2, 12, 23, 59, 59), 1000, 1, false},
        {"the following midnight itself", At(2024, 2, 13, 0, 0, 0), 1000, 1, false},
        {"just after it", At(2024, 2, 13, 0, 0, 1), 6000, 2, false},
        {"the next day", At(2024, 2, 14, 9, 0), 6000, 3, true},
        {"the day after", At(2024, 2, 15, 9, 0), 6000, 3, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        StartAt(step.now);
        EXPECT_EQ(Money(), step.money) << "paid when recorded, before the coins fly";
        EXPECT_EQ(GiftsGiven(), step.given);
        EXPECT_EQ(HasGun(), step.gun);
    }
    // Receiving the gun also makes it the selected one, without the player choosing it.
    EXPECT_EQ(engine::Prefs::GetInt(GameConstants::PrefsLastSelectedGun), static_cast<int>(GunType::ValentineGun));
}

TEST_F(ValentineDailyRewardTest, TheSecondGiftMarksTheFirstAsReceived)
{
    StartAt(At(2024, 2, 12, 10));
    StartAt(At(2024, 2, 13, 10));
    const ValentineDailyReward& reward = *engine::FindObjectOfType<ValentineDailyReward>();
    // Stops the test before the indexing below if the scene holds fewer than two gifts.
    ASSERT_GE(reward.gifts.size(), 2U);
    EXPECT_TRUE(reward.gifts[0]->receivedCheckmark->activeSelf());
    EXPECT_FALSE(reward.gifts[1]->receivedCheckmark->activeSelf());
}

TEST_F(ValentineDailyRewardTest, UnusableSavedStateFallsBackWithoutLosingOrRepeatingAGift)
{
    struct Case {
        const char* what;
        int storedIndex;
        const char* storedDate; // nullptr: none
        int money;
    };
    // Money is what one start on 13 February at 10:00 pays. Index -4 pays the first gift's 1000,
    // and index 1 with an unreadable date pays the second gift's 5000. The unreadable date puts
    // the day first, so 13 stands where the month belongs.
    const Case cases[] = {
        {"a negative index counts as none given", -4, nullptr, 1000},
        {"an unreadable date counts as two days ago", 1, "13/02/2024 10:00:00", 5000},
        {"a date later than now counts as today", 1, "02/20/2030 10:00:00", 0},
        {"past the gun there is no gift", 3, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reinstall();
        // Makes StartAt boot again for this row instead of revisiting the scene of the row before.
        hub = nullptr;
        engine::Prefs::SetInt("currentUILevel", 3);
        engine::Prefs::SetInt(std::string(PreferenceKeys::PrefsCurrentRewardIndex), c.storedIndex);
        if (c.storedDate != nullptr)
            engine::Prefs::SetString("LastGivenGiftDateTime", c.storedDate);
        StartAt(At(2024, 2, 13, 10));
        EXPECT_EQ(Money(), c.money);
        // Only the row with the future date gets here: it has a stored date and pays nothing, so
        // the date must still be the text that was stored.
        if (c.storedDate != nullptr && c.money == 0) {
            EXPECT_EQ(engine::Prefs::GetString("LastGivenGiftDateTime"), c.storedDate) << "a read never writes";
        }
    }
}

} // namespace
} // namespace game::testing
