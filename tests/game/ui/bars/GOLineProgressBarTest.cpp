/*
 * Checks the progress bar that belongs to a single object and reports its end on an event of its
 * own instance. The fixture loads a scene with one such bar, set to a reversed radial fill without
 * smoothing, so a new value is visible in the image without running frames. A second scene checks
 * that bad data stops the load.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/ui/bars/BarTestKinds.h"
#include "game/ui/bars/GOLineProgressBar.h"

namespace game::testing {
namespace {

constexpr const char* kStatusScene = R"({"objects": [
  {"name": "MineStatus", "components": [
    {"type": "Image", "id": "fill"},
    {"type": "GOLineProgressBar", "progressBarImage": {"ref": "fill"}, "fillMethod": "Radial360", "fillDirection": "Reverted",
     "smoothType": "None", "smoothDuration": 0}]}]})";

class GOLineProgressBarTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Status", kStatusScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Status"));
        bar = engine::FindObjectOfType<GOLineProgressBar>();
        ASSERT_NE(bar, nullptr);
    }
    GOLineProgressBar* bar = nullptr;
};

TEST_F(GOLineProgressBarTest, AnObjectBarFillsWithItsOwnMethodAndReportsItsEndOnItsOwnEventOnce)
{
    int ends = 0;
    bar->OnProgressFinished().Add([&] { ++ends; });
    // The range is 0 to 3 and the start value 1, which gives a fill of one third.
    bar->Initialize(0, 3, 1);
    EXPECT_EQ(bar->progressBarImage->fillMethod(), engine::FillMethod::Radial360);
    EXPECT_EQ(bar->progressBarImage->fillOrigin(), 1);
    EXPECT_NEAR(Fill(*bar), 1.0f / 3.0f, 1e-6f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "Initialized MineStatus with Values"));

    bar->UpdateCurrentProgress(3);
    // The value 4 lies past the maximum of 3, and the end was already reached by the call before,
    // so the event must not be raised again.
    bar->UpdateCurrentProgress(4);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "Finish was triggered in MineStatus"));
}

TEST_F(GOLineProgressBarTest, ANegativeSmoothingDurationInDataIsRefusedNamingTheField)
{
    // The duration is checked while the scene is read, so a negative one fails the whole load and
    // not just the bar.
    AddScene("Broken", R"({"objects": [{"name": "Bar", "components": [{"type": "GOLineProgressBar", "smoothDuration": -1}]}]})");
    EXPECT_FALSE(engine::SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "smoothDuration"));
}

} // namespace
} // namespace game::testing
