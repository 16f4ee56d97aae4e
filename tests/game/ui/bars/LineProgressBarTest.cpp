/*
 * Drives single RedBars in an empty scene and checks how a range and a value turn into progress,
 * fill and the report of the end. A test builds a bar with MakeBar, hooks up the counter, sets the
 * range with Initialize and then moves the value with UpdateCurrentProgress. Without smoothing the
 * result can be read right after the call; with it, Frames has to let time pass first. The end
 * event belongs to the whole RedBar kind and the counter to the fixture, so a test with several
 * counted bars has to keep them apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/GameFixture.h"
#include "game/ui/bars/BarTestKinds.h"

namespace game::testing {
namespace {

class LineProgressBarTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Empty", R"({"objects": []})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Empty"));
    }

    // Counts the ends the bar reports.
    int& CountFinishes(RedBar& bar)
    {
        // The event is shared by the kind, so this handler counts the end of whichever RedBar
        // reports, not just this one. The bar goes along as the handler's owner. Call this before
        // the update that may end the bar, or that end is missed.
        RedBar::OnProgressFinished.Add([this](OnFinishProgress<RedBar>) { ++finishes; }, &bar);
        return finishes;
    }

    int finishes = 0;
};

// One row of the table: the range and look put in, then the progress, fill and fill origin
// expected out.
struct ShownCase {
    const char* what;
    float min, max, current;
    VisualBehaviour visual;
    FillDirection direction;
    float progress, fill;
    int origin;
};

TEST_F(LineProgressBarTest, TheFillShowsTheProgressOrWhatIsLeftOfTheRangeFromEitherSide)
{
    // Progress is (current - min) / (max - min), and the inverted look fills the remainder. For 2
    // … 6 at 5 that is 3 / 4 = 0.75 progress and 0.25 fill. The direction changes the origin
    // alone: 0 for Original, 1 for Reverted. An empty range gives 0 for both numbers, so the
    // inverted look must not turn it into a full bar.
    const ShownCase cases[] = {
        {"a quarter of 0 … 4", 0, 4, 1, VisualBehaviour::SameAsActual, FillDirection::Original, 0.25f, 0.25f, 0},
        {"inverted and reverted, 0 … 4 at 1", 0, 4, 1, VisualBehaviour::InvertedRelativeToActual, FillDirection::Reverted, 0.25f, 0.75f, 1},
        {"a range that does not start at 0", 2, 6, 3, VisualBehaviour::SameAsActual, FillDirection::Original, 0.25f, 0.25f, 0},
        {"inverted at the minimum of 2 … 4 shows full", 2, 4, 2, VisualBehaviour::InvertedRelativeToActual, FillDirection::Original, 0.0f, 1.0f, 0},
        {"inverted, 2 … 6 at 5", 2, 6, 5, VisualBehaviour::InvertedRelativeToActual, FillDirection::Original, 0.75f, 0.25f, 0},
        {"a range across 0", -10, 10, 5, VisualBehaviour::SameAsActual, FillDirection::Reverted, 0.75f, 0.75f, 1},
        {"an empty range shows empty", 3, 3, 3, VisualBehaviour::SameAsActual, FillDirection::Original, 0.0f, 0.0f, 0},
        {"an empty range shows empty inverted too", 0, 0, 0, VisualBehaviour::InvertedRelativeToActual, FillDirection::Original, 0.0f, 0.0f, 0},
    };
    for (const ShownCase& c : cases) {
        RedBar& bar = MakeBar<RedBar>(c.what, {SmoothType::None, 0.0f, c.visual, c.direction});
        bar.Initialize({c.min, c.max, c.current});
        EXPECT_FLOAT_EQ(bar.CurrentProgress(), c.progress) << c.what;
        EXPECT_FLOAT_EQ(Fill(bar), c.fill) << c.what;
        EXPECT_EQ(bar.progressBarImage->type(), engine::ImageType::Filled) << c.what;
        EXPECT_EQ(bar.progressBarImage->fillMethod(), engine::FillMethod::Horizontal) << c.what;
        EXPECT_EQ(bar.progressBarImage->fillOrigin(), c.origin) << c.what;
    }
}

TEST_F(LineProgressBarTest, ABarThatStartsFullCountsDownAndReportsItsEndOnceWhenEmpty)
{
    RedBar& bar = MakeBar<RedBar>("Countdown");
    int& ends = CountFinishes(bar);
    bar.Initialize({0, 10, 10});
    // Starting at the maximum is what makes the bar count down: its end is then the minimum, so
    // the full value it starts with must not count as reaching the end.
    EXPECT_TRUE(bar.Decrease());
    EXPECT_EQ(ends, 0) << "a full bar that counts down has not ended";

    bar.UpdateCurrentProgress({4});
    EXPECT_EQ(ends, 0);
    bar.UpdateCurrentProgress({0});
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(bar.Finished());
    // Moving away from 0 and back reaches the end value a second time, which shows that the report
    // is held back until the next Initialize and not merely while the value rests at 0.
    bar.UpdateCurrentProgress({3});
    bar.UpdateCurrentProgress({0});
    EXPECT_EQ(ends, 1) << "after its end the bar moves but reports nothing";
    EXPECT_FLOAT_EQ(Fill(bar), 0.0f);

    // A start at 2 of 10 is not full, so the direction here can come only from the first
    // Initialize, which is kept.
    bar.Initialize({0, 10, 2});
    EXPECT_TRUE(bar.Decrease()) << "a counting-down bar stays one";
    bar.UpdateCurrentProgress({0});
    EXPECT_EQ(ends, 2) << "a new Initialize allows a new end";
}

TEST_F(LineProgressBarTest, AFillingBarPushedBeyondItsMaximumEndsAtOnceKeepsTheValueAndShowsFull)
{
    RedBar& bar = MakeBar<RedBar>("Filling");
    int& ends = CountFinishes(bar);
    bar.Initialize({0, 5, 0});
    EXPECT_FALSE(bar.Decrease());
    // 7 of 0 … 5 would be a fill of 1.4. The value stays 7 and the image is held at 1, and passing
    // the maximum counts as reaching it.
    bar.UpdateCurrentProgress({7});
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(bar.CurrentValue(), 7.0f);
    EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
}

TEST_F(LineProgressBarTest, AnEmptyRangeNeverEndsNeverCountsDownAndIsLoggedOnce)
{
    RedBar& bar = MakeBar<RedBar>("Arena before its wave");
    int& ends = CountFinishes(bar);
    bar.Initialize({0, 0, 0});
    // The second call with the same empty range is there for the log count below: it must not add
    // another message.
    bar.Initialize({0, 0, 0});
    EXPECT_FALSE(bar.Decrease());
    // The values lie on, above and below the single point of the range, so neither reaching nor
    // passing it may count as an end.
    for (float value : {0.0f, 1.0f, -1.0f})
        bar.UpdateCurrentProgress({value});
    EXPECT_EQ(ends, 0);
    // With minimum and maximum equal, a plain division would be 0 / 0, which is NaN for floats.
    EXPECT_FALSE(std::isnan(Fill(bar)));
    int logged = 0;
    for (const auto& entry : engine::Log::Recent())
        logged += entry.message.find("empty range") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 1);

    bar.Initialize({0, 3, 3});
    bar.UpdateCurrentProgress({0});
    EXPECT_EQ(ends, 1) << "a real range afterwards works as usual";
}

TEST_F(LineProgressBarTest, ARangeWithItsMinimumAboveItsMaximumIsReported)
{
    RedBar& bar = MakeBar<RedBar>("Upside down");
    bar.Initialize({5, 1, 3});
    bar.UpdateCurrentProgress({2});
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "minimum 5 above its maximum 1"));
}

TEST_F(LineProgressBarTest, WithoutASmoothingDurationEverySmoothingAppliesTheValueAtOnce)
{
    for (SmoothType smooth : {SmoothType::VisuallyOnly, SmoothType::ActuallyAndVisually}) {
        for (float duration : {0.0f, -1.0f}) {
            RedBar& bar = MakeBar<RedBar>("Instant", {smooth, duration});
            int& ends = CountFinishes(bar);
            // The counter is a fixture field that outlives the bar of one round, so it starts
            // again from 0 for each of the four combinations.
            ends = 0;
            bar.Initialize({0, 4, 0});
            bar.UpdateCurrentProgress({4});
            EXPECT_FLOAT_EQ(bar.CurrentValue(), 4.0f);
            EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
            EXPECT_EQ(ends, 1);
            EXPECT_EQ(bar.RunningSequenceCount(), 0);
            // Every bar of the kind reports on the one event: only one bar counts at a time.
            engine::DestroyImmediate(&bar.gameObject());
        }
    }
}

TEST_F(LineProgressBarTest, TheValueSmoothingSpeedsUpLandsExactlyOnTheTargetAndEndsOnce)
{
    RedBar& bar = MakeBar<RedBar>("Smooth", {SmoothType::ActuallyAndVisually, 2.0f});
    int& ends = CountFinishes(bar);
    bar.Initialize({0, 10, 0});
    bar.UpdateCurrentProgress({10});
    EXPECT_FLOAT_EQ(bar.CurrentValue(), 0.0f) << "the first step moves by the time elapsed, none yet";

    // Each physics step moves the value by half the seconds since the smoothing began.
    Frames(30);
    const float afterHalfSecond = bar.CurrentValue();
    // Half a second holds 25 physics steps of 0.02 s. Step n moves the value by 0.01 * n, so the
    // sum is 0.01 * 25 * 26 / 2 = 3.25. The tolerance of 0.5 leaves room for about two steps more
    // or less, as a step is worth about 0.25 by then.
    EXPECT_NEAR(afterHalfSecond, 0.01f * 25 * 26 / 2, 0.5f);
    Frames(30);
    const float afterSecond = bar.CurrentValue();
    // The second half covers about 6.75 against 3.25 in the first. Unlimited, 50 steps would give
    // 12.75, so the target of 10 is reached before the second is over.
    EXPECT_GT(afterSecond - afterHalfSecond, afterHalfSecond) << "the approach speeds up";
    EXPECT_EQ(ends, 1) << "the bar ended as the value reached the target";
    // An exact comparison on purpose: a value that merely comes close to 10 would not do.
    EXPECT_EQ(afterSecond, 10.0f) << "it lands exactly, without overshooting";
    EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
    EXPECT_EQ(bar.RunningSequenceCount(), 0);
}

TEST_F(LineProgressBarTest, ANewUpdateDuringASmoothingHeadsForTheNewestValue)
{
    RedBar& bar = MakeBar<RedBar>("Retarget", {SmoothType::ActuallyAndVisually, 1.0f});
    bar.Initialize({0, 10, 5});
    bar.UpdateCurrentProgress({9});
    Frames(10);
    // This arrives while the value is still on its way up to 9. Were the first smoothing left
    // running beside the new one, the two would pull in opposite directions and the value could
    // not come to rest at 1.
    bar.UpdateCurrentProgress({1});
    Frames(120);
    EXPECT_EQ(bar.CurrentValue(), 1.0f);
    EXPECT_EQ(bar.RunningSequenceCount(), 0);
}

TEST_F(LineProgressBarTest, TheVisualSmoothingMovesOnlyTheFillAndStopsAtAFullImageBeyondTheMaximum)
{
    RedBar& bar = MakeBar<RedBar>("Visual", {SmoothType::VisuallyOnly, 1.0f});
    int& ends = CountFinishes(bar);
    bar.Initialize({0, 4, 0});
    // 6 of 0 … 4 asks for a fill of 1.5, while the image ends at 1. A smoothing that waited for
    // the fill to reach 1.5 would run forever.
    bar.UpdateCurrentProgress({6});
    EXPECT_FLOAT_EQ(bar.CurrentValue(), 6.0f) << "the value itself is set at once";
    // The end follows the value, not the picture: it is reported while the fill is still on its
    // way.
    EXPECT_EQ(ends, 1);
    EXPECT_LT(Fill(bar), 1.0f);
    Frames(120);
    EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
    EXPECT_EQ(bar.RunningSequenceCount(), 0) << "a target the image cannot show must not keep the smoothing alive";
}

} // namespace
} // namespace game::testing
