/*
 * Checks the main-screen banner that offers a bonus level in return for a video. The tests boot
 * with the polymorph event on or off, visit the main screen and look at the banner and its offer
 * panel separately, since the banner can stand there without an offer. Accepting the offer loads
 * the arena, and winning there leads back to the saved level. Observer events hide and restore the
 * banner, and the start of the level ends the offer.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerProgress.h"
#include "game/ui/BonusOffersFixture.h"
#include "game/ui/PolymorphCanvas.h"

namespace game::testing {
namespace {

using BonusLevelBannerTest = BonusOffersFixture;

TEST_F(BonusLevelBannerTest, TheBannersButtonLoadsTheArenaAndItsWinLeadsBackToTheSavedLevel)
{
    Boot(0, 1);
    Visit();
    ASSERT_TRUE(BannerOffers());
    EXPECT_EQ(Banner().loadLevelButton->sprite(), "ui/icons/figures/Snowman.json");
    RewardedPanel& offer = *Banner().rewardedPanel;
    offer.getRewardButton->Press();
    // The second press must change nothing: the stored index below ends at 1, one step on.
    offer.getRewardButton->Press();
    Frames(2);
    ASSERT_EQ(Active(), kArena);
    // The default of -1 tells a value that was never written apart from a real index.
    EXPECT_EQ(engine::Prefs::GetInt("NextBonusLevel", -1), 1) << "the next offer is the second arena";

    EXPECT_FALSE(BannerOffers()) << "no offer on a bonus level";
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_TRUE(engine::FindObjectOfType<PolymorphCanvas>(true)->gameObject().activeSelf());

    Observer* hub = Observer::Instance();
    // The win comes first and the request for the next scene second, as two separate events. The
    // fixture stored currentLevel 1, for which Level02_Yard has to load.
    hub->OnWinLevel.Raise();
    hub->OnLoadNextScene.Raise();
    Frames(2);
    EXPECT_EQ(Active(), "Level02_Yard");
    EXPECT_EQ(PlayerProgress::CurrentUILevel(), 2) << "a bonus level does not advance the shown level";
    EXPECT_FALSE(engine::FindObjectOfType<PolymorphCanvas>(true)->gameObject().activeSelf());
}

TEST_F(BonusLevelBannerTest, NoOfferWhileTheEventIsOffOrOnTheFirstShownLevel)
{
    struct Row {
        int eventPolymorph;
        int shownLevel;
        bool bannerShown;
        bool offered;
    };
    // With the event off the banner is gone at level 2 and level 5 alike. With it on, level 1 has
    // the banner without an offer, and level 3 has both.
    for (const Row& row : {Row{0, 2, false, false}, Row{0, 5, false, false}, Row{1, 1, true, false}, Row{1, 3, true, true}}) {
        Boot(0, row.eventPolymorph);
        engine::Prefs::SetInt("currentUILevel", row.shownLevel);
        Visit();
        const auto where = ::testing::Message() << "event " << row.eventPolymorph << ", level " << row.shownLevel;
        EXPECT_EQ(Banner().gameObject().activeSelf(), row.bannerShown) << where;
        EXPECT_EQ(BannerOffers(), row.offered) << where;
    }
}

TEST_F(BonusLevelBannerTest, TheBannerGivesWayToOtherPanelsAndItsOfferEndsWithTheStart)
{
    Boot(0, 1);
    Visit();
    Observer* hub = Observer::Instance();
    // The banner listens to the same pair of events that hides and shows the cross promotion.
    hub->OnNeedDisableCrossPromo.Raise();
    EXPECT_FALSE(Banner().gameObject().activeSelf());
    hub->OnNeedEnableCrossPromo.Raise();
    EXPECT_TRUE(BannerOffers());
    hub->OnStartGame.Raise();
    Frames(1);
    EXPECT_FALSE(BannerOffers());
    EXPECT_EQ(Active(), "Level");
}

TEST_F(BonusLevelBannerTest, ABannerWithoutItsOfferPanelIsLoggedAndLoadsNothing)
{
    Boot(0, 1);
    Visit();
    BonusLevelBanner& banner = Banner();
    // An empty reference plays the part of a scene where the panel was not assigned. The log is
    // cleared next so that the error can only come from the call that follows.
    banner.rewardedPanel = {};
    engine::Log::ClearRecent();
    banner.TryShowButton();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "has no rewardedPanel"));
    Frames(2);
    EXPECT_EQ(Active(), "Level");
}

} // namespace
} // namespace game::testing
