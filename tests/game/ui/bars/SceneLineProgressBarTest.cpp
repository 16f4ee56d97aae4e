/*
 * Checks how bars are reached by kind instead of by reference. InitializeProgress, UpdateProgress
 * and OnProgressFinished are static events of a bar type, so RedBar and BlueBar each have their
 * own set. A broadcast goes in through the first two and the end comes out through the third, and
 * a bar listens only while it is enabled and alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/ui/bars/BarTestKinds.h"

namespace game::testing {
namespace {

class SceneLineProgressBarTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Empty", R"({"objects": []})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Empty"));
    }
};

TEST_F(SceneLineProgressBarTest, ABroadcastReachesEveryEnabledBarOfItsKindAndNoOther)
{
    RedBar& first = MakeBar<RedBar>("Red 1");
    RedBar& second = MakeBar<RedBar>("Red 2");
    RedBar& disabled = MakeBar<RedBar>("Red hidden");
    BlueBar& blue = MakeBar<BlueBar>("Blue");
    // Switched off before the first broadcast, so this bar misses the range as well as the value.
    disabled.gameObject().SetActive(false);

    RedBar::InitializeProgress.Raise({0, 8, 0});
    RedBar::UpdateProgress.Raise({2});

    for (RedBar* bar : {&first, &second}) {
        EXPECT_FLOAT_EQ(bar->MaxValue(), 8.0f) << bar->gameObject().name();
        EXPECT_FLOAT_EQ(bar->CurrentValue(), 2.0f) << bar->gameObject().name();
    }
    EXPECT_FLOAT_EQ(disabled.CurrentValue(), 0.0f) << "a disabled bar misses the broadcast";
    // 1 is the maximum a bar has before it is initialized; the 8 sent to the red bars must not
    // show up here.
    EXPECT_FLOAT_EQ(blue.MaxValue(), 1.0f) << "a bar of another kind is not reached";
    EXPECT_FLOAT_EQ(blue.CurrentValue(), 0.0f);

    disabled.gameObject().SetActive(true);
    // The range of 0 … 8 is not sent again on enabling. Just the new value arrives, and it is kept
    // as it is.
    RedBar::UpdateProgress.Raise({3});
    EXPECT_FLOAT_EQ(disabled.CurrentValue(), 3.0f) << "enabled again, it hears its kind again";
}

TEST_F(SceneLineProgressBarTest, TheEndIsRaisedOnItsKindWithTheBarsNameInTheLog)
{
    RedBar& red = MakeBar<RedBar>("Red");
    BlueBar& blue = MakeBar<BlueBar>("Blue");
    int redEnds = 0;
    int blueEnds = 0;
    // Both kinds get a counter, so an end raised on the wrong kind would show up in the other
    // number.
    RedBar::OnProgressFinished.Add([&](OnFinishProgress<RedBar>) { ++redEnds; }, &red);
    BlueBar::OnProgressFinished.Add([&](OnFinishProgress<BlueBar>) { ++blueEnds; }, &blue);
    red.Initialize({0, 2, 0});
    blue.Initialize({0, 2, 0});

    red.UpdateCurrentProgress({2});
    EXPECT_EQ(redEnds, 1);
    EXPECT_EQ(blueEnds, 0);
    // The log gives the progress, not the value: 2 of 0 … 2 is 1. It also names the bar's type and
    // not its object, which is called "Red".
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "Finish was triggered in RedBar with CurrentProgress() == 1"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Log, "Initialized RedBar with Values"));
}

TEST_F(SceneLineProgressBarTest, ADestroyedBarLeavesNoHandlerOnItsKind)
{
    RedBar& doomed = MakeBar<RedBar>("Doomed");
    RedBar& kept = MakeBar<RedBar>("Kept");
    engine::Destroy(&doomed.gameObject());
    // Destroy takes effect with the frame, so the broadcast has to wait for it. A handler left
    // behind would then run on a bar that no longer exists.
    Frames(1);
    RedBar::UpdateProgress.Raise({0.5f});
    EXPECT_FLOAT_EQ(kept.CurrentValue(), 0.5f);
}

} // namespace
} // namespace game::testing
