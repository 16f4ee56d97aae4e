/*
 * Tests a RewardedPanel by itself in a small scene built from JSON, without booting the game. Load
 * writes the scene with the two switches under test, shows the panel and returns it; each test
 * then calls StartCount and moves time on with Frames, 60 to the second. Results are read from the
 * timer text, from which objects are active, and from the counters the callbacks raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ui/RewardedPanel.h"

namespace game::testing {
namespace {

// The switches are spliced in as bare JSON booleans. The rest is fixed: a count from 5 to 0 and
// two seconds before the no-thanks button. Each "ref" names the "id" of a component on one of the
// children.
std::string PanelScene(bool hideOnTimerEnds, bool showNoThanksButton)
{
    return std::string(R"({"objects": [{"name": "Frame", "components": [{"type": "UpdateManager"}]},
      {"name": "Panel", "active": false, "components": [{"type": "RewardedPanel", "maxTime": 5, "minTime": 0, "showDelay": 2,
         "timerText": {"ref": "timer"}, "getRewardButton": {"ref": "get"}, "noThanksButton": {"ref": "no"},
         "hideOnTimerEnds": )") +
           (hideOnTimerEnds ? "true" : "false") + R"(, "showNoThanksButton": )" + (showNoThanksButton ? "true" : "false") + R"(}],
       "children": [
         {"name": "Timer", "components": [{"type": "Text", "id": "timer"}]},
         {"name": "Get", "components": [{"type": "Button", "id": "get"}]},
         {"name": "No", "components": [{"type": "Button", "id": "no"}]}]}]})";
}

class RewardedPanelTest : public GameFixture {
protected:
    RewardedPanel& Load(bool hideOnTimerEnds, bool showNoThanksButton)
    {
        AddScene("Panel", PanelScene(hideOnTimerEnds, showNoThanksButton));
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Panel"));
        Frames(1);
        // The scene holds the panel inactive, so the search has to include inactive objects.
        RewardedPanel& panel = *engine::FindObjectOfType<RewardedPanel>(true);
        panel.ShowPanel();
        return panel;
    }
    int got = 0;
    int discarded = 0;
};

TEST_F(RewardedPanelTest, ACountdownOfFiveShowsEachSecondDownToZeroAndDiscardsItselfSixSecondsAfterItStarts)
{
    RewardedPanel& panel = Load(true, false);
    EXPECT_EQ(panel.timerText->text(), "5");
    panel.StartCount([this] { ++got; }, [this] { ++discarded; });
    std::vector<std::string> shown;
    for (int second = 0; second < 6; ++second) {
        shown.push_back(panel.timerText->text());
        // Readings fall at frames 0, 60, 120 and so on to 300. The last step is shorter, which
        // stops the clock at 350 frames, about 5.83 s; the 15 frames after it reach 365, about
        // 6.08 s, just past the end.
        Frames(second < 5 ? 60 : 50);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(discarded, 0) << "5.8 s in";
    Frames(15);
    EXPECT_EQ(discarded, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(RewardedPanelTest, NoThanksShowsAfterItsDelayAndAPanelWithItStaysWhenTheCountdownEnds)
{
    RewardedPanel& panel = Load(true, true);
    panel.StartCount(nullptr, [this] { ++discarded; });
    EXPECT_TRUE(panel.AlreadyShowed());
    EXPECT_FALSE(panel.noThanksButton->gameObject().activeSelf());
    // About 2.08 s, just over the showDelay of 2.
    Frames(125);
    EXPECT_TRUE(panel.noThanksButton->gameObject().activeSelf());
    // Makes 425 frames, about 7.08 s. hideOnTimerEnds is true here as well, yet the no-thanks
    // button keeps the panel open after zero.
    Frames(300);
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "it waits for a button";
    EXPECT_EQ(panel.timerText->text(), "0");
    panel.noThanksButton->Press();
    EXPECT_EQ(discarded, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(RewardedPanelTest, APressWithoutACallbackOnlyStopsAndHides)
{
    RewardedPanel& panel = Load(false, false);
    panel.StartCount(nullptr, nullptr);
    // The count is in its second second when the press comes, so the press has to end a running
    // countdown with no callback to call.
    Frames(70);
    panel.getRewardButton->Press();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(panel.AlreadyShowed());
}

} // namespace
} // namespace game::testing
