/*
 * Checks the daily reward: a first video pays 100 and stores the day, and a second one can
 * multiply that reward. The fixture pins the clock and writes the stored values before the game
 * boots, since the offer is decided from the launch count, the shown level and the stored date.
 * Revisit opens the main screen again within a run, while NewRun starts another run. The tests
 * read the outcome from the money, the panel and the stored date.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/clock/DateTimeText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/GameConstants.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/RewardedPanel.h"
#include "game/ui/ShippedGameFixture.h"

namespace game::testing {
namespace {

using Call = platform::ScriptedAdMediation::Call;

// The shipped main screen of shown level 2 after an earlier launch, with the clock pinned.
class DailyRewardPanelTest : public ShippedGameFixture {
protected:
    // Level 2 and one earlier launch are the lowest values at which the offer shows, so each test
    // begins where it is allowed.
    void SetUp() override
    {
        ShippedGameFixture::SetUp();
        engine::Prefs::SetInt("currentUILevel", 2);
        engine::Prefs::SetInt(GameConstants::PrefsAppLaunchesCount, 1);
        Pin(day1);
    }
    [[nodiscard]] static DailyRewardPanel& Panel() { return *engine::FindObjectOfType<DailyRewardPanel>(); }
    [[nodiscard]] static RewardedPanel& Offer() { return *Panel().rewardedPanel; }
    [[nodiscard]] static std::string StoredDate() { return engine::Prefs::GetString(GameConstants::PrefsLastDailyRewardDate); }
    // Takes the first video; the second offer starts its countdown.
    void OpenChest()
    {
        Offer().getRewardButton->Press();
        Frames(5);
    }
    // Takes the first video and declines the second: the plain reward.
    void Collect()
    {
        OpenChest();
        // The decline button of the second offer comes late, and 130 frames, a little over two
        // seconds, wait for it.
        Frames(130);
        Offer().noThanksButton->Press();
    }

    // Noon on 10 March 2024, stored by the game month first as "03/10/2024 12:00:00".
    const engine::DateTime day1 = At(2024, 3, 10, 12);
};

TEST_F(DailyRewardPanelTest, TheFirstLaunchAndTheFirstLevelNeverShowTheOffer)
{
    struct Case {
        const char* what;
        int launchesBefore;
        int shownLevel;
    };
    // Each case breaks one condition and keeps the other: no earlier launch at level 2, then one
    // earlier launch at level 1.
    const Case cases[] = {{"first launch", 0, 2}, {"first level", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind, so the two values have to be written after it
        // and before Boot.
        Reinstall();
        engine::Prefs::SetInt(GameConstants::PrefsAppLaunchesCount, c.launchesBefore);
        engine::Prefs::SetInt("currentUILevel", c.shownLevel);
        Boot();
        EXPECT_FALSE(Panel().IsShowing());
    }
}

TEST_F(DailyRewardPanelTest, TheRewardComesOncePerDayAcrossRunsAndAClockSetBackPaysNothingAgain)
{
    Boot();
    ASSERT_TRUE(Panel().IsShowing());
    Collect();
    EXPECT_EQ(Money(), 100);
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_EQ(StoredDate(), "03/10/2024 12:00:00");

    Revisit();
    EXPECT_FALSE(Panel().IsShowing()) << "once per run";
    // One hour short of a day, which is still too early. The next step goes to 24 hours and a
    // minute.
    Pin(day1.AddSeconds(23 * 3600));
    NewRun();
    EXPECT_FALSE(Panel().IsShowing()) << "not within a day";
    Pin(day1.AddDays(1).AddSeconds(60));
    NewRun();
    ASSERT_TRUE(Panel().IsShowing()) << "a day later";
    Collect();
    EXPECT_EQ(Money(), 200);

    // The stored day, 11 March 2024, now lies about ten months ahead of the clock. Taken as the
    // present, it leaves no day passed, so no offer comes.
    Pin(day1.AddDays(-300)); // the clock set back after collecting
    NewRun();
    EXPECT_FALSE(Panel().IsShowing()) << "the stored future counts as now: nothing is paid twice";
    EXPECT_EQ(Money(), 200);
}

TEST_F(DailyRewardPanelTest, AFlagLeftByARunEndedWithoutQuittingIsClearedAtBoot)
{
    // Sets the flag as a run that was cut short would leave it. Boot has to clear it, or the offer
    // would be missing for a player who has not been paid.
    engine::Prefs::SetInt(GameConstants::PrefsDailyRewardIsShowedToday, 1);
    Boot();
    EXPECT_TRUE(Panel().IsShowing());
}

TEST_F(DailyRewardPanelTest, DecliningTheFirstVideoPaysNothingAndKeepsTheOfferForTheNextRun)
{
    Boot();
    Frames(130);
    Offer().noThanksButton->Press();
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_EQ(Money(), 0);
    // No date is stored for a declined offer, and that is why the next run may show it again.
    EXPECT_FALSE(engine::Prefs::HasKey(GameConstants::PrefsLastDailyRewardDate));
    NewRun();
    EXPECT_TRUE(Panel().IsShowing());
}

TEST_F(DailyRewardPanelTest, TheFirstVideoPaysAndStoresTheDayAtOnceSoLeavingThePanelLosesNothing)
{
    Boot();
    OpenChest();
    // The money is there before the second offer is answered, so the scene change below has
    // nothing left to lose.
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(StoredDate(), "03/10/2024 12:00:00");
    Revisit(); // the scene changes before the second offer is answered
    EXPECT_EQ(Money(), 100);
    NewRun();
    EXPECT_FALSE(Panel().IsShowing());
}

TEST_F(DailyRewardPanelTest, ASecondVideoPaysTheCountdownAtThePressTimesTheRewardInAll)
{
    Boot();
    OpenChest();
    // Steps until the countdown reads 3. The limit of 400 frames keeps the test from hanging, and
    // the assert after it reports a countdown that did not get there.
    for (int frame = 0; frame < 400 && Offer().Timer() != 3; ++frame)
        Frames(1);
    ASSERT_EQ(Offer().Timer(), 3);
    Offer().getRewardButton->Press();
    // 3 times the reward of 100. This is the total, with the 100 from the first video included.
    EXPECT_EQ(Panel().MultipliedReward(), 300) << "read at the press, not at the next 0.1 s tick";
    Frames(5);
    EXPECT_EQ(Panel().rewardText->text(), "300");
    ASSERT_TRUE(Panel().nextButton->gameObject().activeInHierarchy());
    Panel().nextButton->Press();
    // A second press must not pay again. The money goes from 100 to 300, so the button adds 200
    // once.
    Panel().nextButton->Press();
    EXPECT_EQ(Money(), 300);
    EXPECT_FALSE(Panel().IsShowing());
}

TEST_F(DailyRewardPanelTest, AFailedSecondVideoKeepsThePlainReward)
{
    Boot();
    OpenChest();
    // Scripted after the chest is open, so the first video has already succeeded and the failure
    // hits the second.
    ads->Script(Call::ShowRewardedVideo, platform::ScriptedAdMediation::Answer(Call::ShowRewardedVideo, platform::ScriptedAnswer::Fail));
    Offer().getRewardButton->Press();
    Frames(5);
    EXPECT_EQ(Money(), 100);
    EXPECT_FALSE(Panel().IsShowing());
}

} // namespace
} // namespace game::testing
