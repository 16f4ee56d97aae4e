/*
 * Checks the praise shown for enemies defeated in quick succession. A defeat is raised on the
 * Observer, the component lengthens or restarts its streak, matches the length against its
 * thresholds and shows the localized word for a while. The tests enter at three depths: the
 * threshold lookup alone, the whole path from the event, and SetTextAndPlay called directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/ui/StimulationText.h"

namespace game::testing {
namespace {

// The thresholds 2, 3 and 5 decide the expected words below, and both times of 1.0 s equal 60
// frames.
constexpr const char* kScene = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]},
  {"name": "Praise", "components": [{"type": "StimulationText", "text": {"ref": "label"}, "goodStreak": 2, "perfectStreak": 3,
     "insaneStreak": 5, "streakSeconds": 1.0, "showSeconds": 1.0}],
   "children": [{"name": "Label", "components": [{"type": "Text", "id": "label"}]}]}]})";

class StimulationTextTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The expected words come from this table, so it is loaded before the scene. It does not
        // belong to the scene, which is why TearDown unloads it separately.
        engine::Localization::LoadTable("Localization");
        AddScene("Praise", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Praise"));
        Frames(1);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        engine::Localization::Unload();
    }
    static StimulationText& Praise() { return *engine::FindObjectOfType<StimulationText>(); }
    // The praise on screen, or "" when none shows.
    static std::string Showing()
    {
        const engine::Text& label = *Praise().text;
        // Whether the label is active decides, not its text, so a word left in a hidden label does
        // not count as showing.
        return label.gameObject().activeSelf() ? label.text() : std::string();
    }
    static void Defeat() { Observer::Instance()->OnEnemyDefeated.Raise(); }
};

TEST_F(StimulationTextTest, TheStreakLengthPicksThePraiseByTheThresholds)
{
    // Covers both sides of the thresholds: 4 is still Perfect because 5 is not reached, and 40
    // shows that Insane has no upper end.
    const std::vector<std::pair<int, StimulType>> rows{{0, StimulType::None},    {1, StimulType::None},    {2, StimulType::Good},
                                                       {3, StimulType::Perfect}, {4, StimulType::Perfect}, {5, StimulType::Insane},
                                                       {40, StimulType::Insane}};
    for (const auto& [defeats, praise] : rows)
        EXPECT_EQ(Praise().PraiseForStreak(defeats), praise) << defeats;
}

TEST_F(StimulationTextTest, QuickDefeatsRaiseThePraiseAndASlowOneStartsAgain)
{
    const std::vector<std::string> expected{"", "GOOD", "PERFECT", "PERFECT", "INSANE"};
    for (const std::string& praise : expected) {
        Defeat();
        EXPECT_EQ(Showing(), praise) << "defeat " << Praise().Streak();
        // A third of a second between defeats keeps within streakSeconds, so the streak climbs
        // from 1 to 5.
        Frames(20);
    }
    // With the 20 frames of the last round this makes 100, about 1.67 s since the fifth defeat:
    // past both showSeconds and streakSeconds.
    Frames(80);
    EXPECT_EQ(Showing(), "") << "a praise goes after its time";
    Defeat();
    EXPECT_EQ(Praise().Streak(), 1) << "more than streakSeconds after the last defeat";
    EXPECT_EQ(Showing(), "");
}

TEST_F(StimulationTextTest, InsaneIsNotCutShortAndNoneIsRefused)
{
    Praise().SetTextAndPlay(StimulType::Insane);
    // Refused while Insane plays; the word on screen stays.
    Praise().SetTextAndPlay(StimulType::Good);
    EXPECT_EQ(Showing(), "INSANE");
    EXPECT_TRUE(Praise().isInsanePlaying);
    // One frame over showSeconds, enough to clear the flag, so that Perfect is accepted next.
    Frames(61);
    EXPECT_FALSE(Praise().isInsanePlaying);
    Praise().SetTextAndPlay(StimulType::Perfect);
    EXPECT_EQ(Showing(), "PERFECT");
    Praise().SetTextAndPlay(StimulType::None);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "None is no praise"));
    EXPECT_EQ(Showing(), "PERFECT");
}

} // namespace
} // namespace game::testing
