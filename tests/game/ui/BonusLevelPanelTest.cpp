/*
 * Checks the panel that offers the bonus level by itself shortly after a level scene opens. It
 * stays away in the first scene of a run and comes up half a second into the second, so the tests
 * call Visit twice to reach it. While it is up the banner is hidden; declining brings the banner
 * back, and accepting loads the arena. The count of scenes is static and outlives a scene, so the
 * fixture sets it to zero before each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/frame/Observer.h"
#include "game/ui/BonusOffersFixture.h"

namespace game::testing {
namespace {

using BonusLevelPanelTest = BonusOffersFixture;

TEST_F(BonusLevelPanelTest, ThePanelComesHalfASecondIntoTheSecondSceneOfARunAndNotBefore)
{
    Boot(0, 1);
    engine::Prefs::SetInt("currentUILevel", 5);
    Visit();
    // A full second, twice the delay, so a panel that was merely late would be seen.
    Frames(60);
    EXPECT_FALSE(Panel().IsShown()) << "the first level scene of the run";
    EXPECT_TRUE(BannerOffers());

    Visit();
    // 24 frames are 0.4 s; the 8 after them make 0.53 s, just past the delay.
    Frames(24);
    EXPECT_FALSE(Panel().IsShown()) << "before the half second";
    Frames(8);
    ASSERT_TRUE(Panel().IsShown());
    EXPECT_FALSE(Banner().gameObject().activeSelf()) << "the banner gives way to the panel";
    EXPECT_EQ(Panel().levelImage->sprite(), "ui/icons/figures/Snowman.json");
    EXPECT_TRUE(Panel().nextNewGunBlock->activeSelf()) << "the polymorph gun is not owned";
}

TEST_F(BonusLevelPanelTest, NoPanelOnceTheLevelIsStartedOrOnTheFirstShownLevel)
{
    struct Row {
        const char* what;
        int shownLevel;
        bool startAtOnce;
    };
    // The first row waits out the delay on level 1. The second starts the level before the delay
    // has run, which must cancel the panel.
    for (const Row& row : {Row{"level 1", 1, false}, Row{"started within the half second", 4, true}}) {
        Boot(0, 1);
        engine::Prefs::SetInt("currentUILevel", row.shownLevel);
        Visit();
        Visit();
        if (row.startAtOnce)
            Observer::Instance()->OnStartGame.Raise();
        Frames(60);
        EXPECT_FALSE(Panel().IsShown()) << row.what;
    }
}

TEST_F(BonusLevelPanelTest, DecliningBringsTheBannerBackAndAcceptingLoadsTheArena)
{
    Boot(0, 1);
    Visit();
    Visit();
    Frames(40);
    ASSERT_TRUE(Panel().IsShown());
    RewardedPanel& offer = *Panel().rewardedPanel;
    // The decline button appears late. The 130 frames, a little over two seconds, wait for it, and
    // the assert guards the press.
    Frames(130);
    ASSERT_TRUE(Shown(offer.noThanksButton));
    offer.noThanksButton->Press();
    Frames(1);
    EXPECT_FALSE(Panel().gameObject().activeSelf());
    EXPECT_TRUE(BannerOffers());
    EXPECT_EQ(Active(), "Level");

    // Declining does not use up the offer: the next scene of the same run shows the panel again.
    Visit();
    Frames(40);
    ASSERT_TRUE(Panel().IsShown());
    Panel().rewardedPanel->getRewardButton->Press();
    Frames(2);
    EXPECT_EQ(Active(), kArena);
}

TEST_F(BonusLevelPanelTest, TheEventSwitchedOffShowsNoPanelInAnyScene)
{
    Boot(0, 0);
    engine::Prefs::SetInt("currentUILevel", 5);
    for (int visit = 0; visit < 3; ++visit) {
        Visit();
        Frames(60);
        EXPECT_FALSE(Panel().IsShown()) << visit;
    }
    // Three scenes have passed, yet the count stands still while the event is off.
    EXPECT_EQ(BonusLevelPanel::currentSessionPassedLevelsCount, 0) << "only panels of the event count";
}

} // namespace
} // namespace game::testing
