/*
 * Checks the finish window's statistics, whose numbers count up from a start value to a final one
 * within a second. The first test feeds CountedValue directly and needs no frames. The others load
 * a small scene with two texts and step frames to watch the labels change. ShowStats makes the
 * hidden texts visible, and so comes before any look at a running count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/ui/LevelProgressStats.h"

namespace game::testing {
namespace {

constexpr const char* kStatsScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"},
    {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Stats", "components": [{"type": "LevelProgressStats", "defeatedEnemiesCountText": {"ref": "enemies"},
                                    "rewardForCurrentLevelText": {"ref": "reward"}}], "children": [
    {"name": "Enemies", "components": [{"type": "Text", "id": "enemies"}]},
    {"name": "Reward", "components": [{"type": "Text", "id": "reward"}]}]}]})";

class LevelProgressStatsTest : public GameFixture {
protected:
    LevelProgressStats& Load()
    {
        AddScene("Stats", kStatsScene);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a reference.
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Stats"));
        Frames(1);
        // The argument `true` includes inactive objects in the search.
        return *engine::FindObjectOfType<LevelProgressStats>(true);
    }
};

TEST_F(LevelProgressStatsTest, ACountUpShowsTheWholePartOfItsShareAndEndsOnTheFinalValue)
{
    struct Row {
        std::int64_t from, to;
        float t;
        std::int64_t shown;
    };
    // From 57 to 171 the distance is 114: half of it gives 57 + 57 = 114, and 0.99 gives 169.86,
    // cut to 169. A share of 3 is held at the end value, and half of 7 shows 3, not 4.
    for (const Row& row : {Row{57, 171, 0.0f, 57}, Row{57, 171, 0.5f, 114}, Row{57, 171, 0.99f, 169}, Row{57, 171, 1.0f, 171},
                           Row{57, 171, 3.0f, 171}, Row{0, 7, 0.5f, 3}, Row{0, 0, 0.7f, 0}})
        EXPECT_EQ(LevelProgressStats::CountedValue(row.from, row.to, row.t), row.shown) << row.from << "->" << row.to << " at " << row.t;
}

TEST_F(LevelProgressStatsTest, TheTextsAreHiddenUntilShownThenCountFromX0ToTheirValuesInOneSecond)
{
    LevelProgressStats& stats = Load();
    engine::Text* enemies = stats.defeatedEnemiesCountText.Get();
    engine::Text* reward = stats.rewardForCurrentLevelText.Get();
    EXPECT_FALSE(enemies->gameObject().activeSelf());
    stats.ShowStats();
    EXPECT_TRUE(enemies->gameObject().activeSelf());
    EXPECT_EQ(enemies->text(), "x0");
    EXPECT_EQ(reward->text(), "x0");
    Frames(62);
    EXPECT_EQ(enemies->text(), "x0") << "a level without enemies counts nothing";
    EXPECT_EQ(reward->text(), "x0");
}

TEST_F(LevelProgressStatsTest, AMultipliedRewardTextEndsOnItsValueAfterOneSecond)
{
    LevelProgressStats& stats = Load();
    stats.ShowStats();
    // 57 to 171 is a reward of 57 multiplied by 3.
    stats.StartSequence(LevelProgressStats::CountUp(stats.rewardForCurrentLevelText, 57, 171));
    // A third of a second in, the text should stand between both ends. The test rules out only the
    // ends and does not pin an exact number to a frame; the 45 frames below then carry the count
    // past its second.
    Frames(20);
    const std::string midway = stats.RewardForCurrentLevelText()->text();
    EXPECT_NE(midway, "x57");
    EXPECT_NE(midway, "x171");
    Frames(45);
    EXPECT_EQ(stats.RewardForCurrentLevelText()->text(), "x171");
}

} // namespace
} // namespace game::testing
