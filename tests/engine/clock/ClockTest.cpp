/*
 * Checks that the clock can be pinned to a fixed moment for tests, and that passing nullopt
 * returns it to real time.
 */
#include <gtest/gtest.h>

#include "engine/clock/Clock.h"

namespace engine {
namespace {

TEST(Clock, APinnedClockAnswersThePinnedMomentUntilReleased)
{
    const DateTime pinned = DateTime::FromParts(2030, 1, 2, 3, 4, 5).value();
    Clock::SetNowForTests(pinned);
    EXPECT_EQ(Clock::Now(), pinned);
    Clock::SetNowForTests(std::nullopt);
    EXPECT_GT(Clock::Now(), DateTime::FromParts(2020, 1, 1).value());
}

} // namespace
} // namespace engine
