#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr Clock::duration kSixtieth = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));

// A frame that ends early waits for its slot; the slots stay one period apart whatever each
// frame took, so the rate holds on average instead of drifting by the drawing time.
TEST(FramePacerTest, SpacesFramesOnePeriodApartWhateverEachTook)
{
    FramePacer pacer(60);
    const Clock::time_point start{};
    EXPECT_EQ(pacer.NextDue(start), start) << "the first frame waits for nothing";
    Clock::time_point due = start;
    for (const Clock::duration drawing : {2ms, 10ms, 16ms, 1ms}) {
        const Clock::time_point next = pacer.NextDue(due + drawing);
        EXPECT_EQ(next - due, kSixtieth) << "a frame that took " << drawing.count();
        due = next;
    }
}

TEST(FramePacerTest, ALateFrameGoesAtOnceAndAStallRestartsTheCount)
{
    FramePacer pacer(60);
    const Clock::time_point start{};
    (void)pacer.NextDue(start);
    // Slightly late: no sleep, and the next slot is still counted from the old ones (catching up).
    const Clock::time_point late = start + 20ms;
    EXPECT_EQ(pacer.NextDue(late), late);
    EXPECT_EQ(pacer.NextDue(late + 1ms), start + 2 * kSixtieth);
    // A stall of a second: the loop does not race through sixty frames to catch up.
    const Clock::time_point stalled = start + 1s;
    EXPECT_EQ(pacer.NextDue(stalled), stalled);
    EXPECT_EQ(pacer.NextDue(stalled + 1ms), stalled + kSixtieth);
}

TEST(FramePacerTest, NoRateMeansNoWait)
{
    for (const int rate : {0, -1}) {
        FramePacer pacer(rate);
        const Clock::time_point now = Clock::time_point{} + 5ms;
        EXPECT_EQ(pacer.NextDue(now), now) << rate;
        EXPECT_EQ(pacer.NextDue(now + 1ms), now + 1ms) << rate;
    }
}

TEST(FramePacerTest, WaitHoldsARealLoopToTheRate)
{
    // Sleeps are at least as long as asked, so ten paced frames cannot end before nine periods.
    FramePacer pacer(200);
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < 10; ++frame)
        pacer.Wait();
    EXPECT_GE(Clock::now() - start, 9 * 5ms);
}

} // namespace
} // namespace app
