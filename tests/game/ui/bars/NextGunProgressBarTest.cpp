/*
 * Checks the bar that shows how far the player is towards the next gun of the shop: its
 * percentage, its counting text and its two icons. Load builds a small window whose bar finds its
 * image, text and icons through scene references, and GunProgress beside it supplies the gun and
 * its levels. Progress travels through Prefs, so a test writes the stored values first and then
 * calls Initialize or UpdateProgress to have them read.
 */
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "game/progression/GunProgress.h"
#include "game/ui/bars/BarTestKinds.h"
#include "game/ui/bars/NextGunProgressBar.h"

namespace game::testing {
namespace {

// The refs of the bar point to ids on its own object and its children; a renamed id has to change
// in both places.
constexpr const char* kWindowScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "GameConstants"},
    {"type": "GunProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "NextGun", "components": [{"type": "Image", "id": "fill"},
    {"type": "NextGunProgressBar", "progressBarImage": {"ref": "fill"}, "progressText": {"ref": "percent"}, "nextGunIcon": {"ref": "icon"},
     "nextGunIconBG": {"ref": "iconBG"}}],
   "children": [{"name": "Percent", "components": [{"type": "Text", "id": "percent"}]},
                {"name": "IconBG", "components": [{"type": "Image", "id": "iconBG"}]},
                {"name": "Icon", "components": [{"type": "Image", "id": "icon"}]}]}]})";

class NextGunProgressBarTest : public GameFixture {
protected:
    NextGunProgressBar& Load()
    {
        // Loads the window afresh, so a second call within one test yields a new bar that has seen
        // nothing of the stored values before it.
        AddScene("Window", kWindowScene);
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Window"));
        Frames(1);
        return *engine::FindObjectOfType<NextGunProgressBar>();
    }
};

TEST_F(NextGunProgressBarTest, ThePercentageIsAWholeShareOfTheGunsLevelsAndZeroForAGunThatNeedsNone)
{
    NextGunProgressBar& bar = Load();
    struct Row {
        int levels, progress, percent;
    };
    // The share is cut, not rounded: 1 of 3 is 33. Zero or negative levels give 0 instead of a
    // division by zero or a negative share. In the last row progress * 100 does not fit into an
    // int, so the calculation has to avoid that overflow to arrive at 100.
    for (const Row& row : {Row{3, 1, 33}, Row{3, 3, 100}, Row{4, 3, 75}, Row{0, 2, 0}, Row{-1, 2, 0}, Row{2147483647, 2147483647, 100}}) {
        bar.levelsCountToGetNextGun = row.levels;
        EXPECT_EQ(bar.Percent(row.progress), row.percent) << row.progress << " of " << row.levels;
    }
}

TEST_F(NextGunProgressBarTest, TheBarStartsAtTheStoredProgressAndCountsItsTextToTheNewOne)
{
    NextGunProgressBar& bar = Load();
    bar.Initialize();
    const int levels = GunProgress::LevelsCountToGet(GunProgress::NextGunToUnlockToShop());
    ASSERT_GT(levels, 0);
    EXPECT_FLOAT_EQ(bar.MaxValue(), static_cast<float>(levels));
    EXPECT_EQ(bar.progressText->text(), "0%");
    EXPECT_FLOAT_EQ(Fill(bar), 0.0f);

    // Written after Initialize, so the bar has started from 0 and the new progress is reached by
    // counting up from there.
    engine::Prefs::SetInt(GameConstants::PrefsNextGunProgress, 1);
    bar.UpdateProgress();
    Frames(20);
    EXPECT_FLOAT_EQ(bar.CurrentValue(), 0.0f) << "half a second passes first";
    Frames(100);
    EXPECT_FLOAT_EQ(bar.CurrentValue(), 1.0f);
    // The integer division cuts just as Percent does: with 3 levels the text ends at 33%.
    EXPECT_EQ(bar.progressText->text(), std::to_string(100 / levels) + "%");
}

// An icon left without its picture draws as a plain square; both show the gun the bar leads to.
TEST_F(NextGunProgressBarTest, BothIconsShowThePictureOfTheNextGunOfTheShop)
{
    struct Row {
        const char* inShop; // a flag set before the bar starts, or none
        const char* picture;
    };
    // With nothing stored the lightning gun comes next; once its shop flag is set, the telekinesis
    // gun takes its place.
    for (const Row& row : {Row{nullptr, "ui/icons/guns/LightningGun.json"}, Row{"LightningGunProgressToShop", "ui/icons/guns/TelekinesisGun.json"}}) {
        SCOPED_TRACE(row.picture);
        // Clears what an earlier row stored, so the flag of this row alone decides which gun comes
        // next.
        engine::Prefs::DeleteAll();
        if (row.inShop != nullptr)
            engine::Prefs::SetInt(row.inShop, 1);
        NextGunProgressBar& bar = Load();
        bar.Initialize();
        for (const engine::Image* icon : {bar.nextGunIcon.Get(), bar.nextGunIconBG.Get()}) {
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->sprite(), row.picture);
            EXPECT_EQ(icon->drawSprite(), row.picture) << "a picture that exists";
        }
    }
}

} // namespace
} // namespace game::testing
