/*
 * Checks that a desktop build reports itself as not mobile and that vibration requests, zero and
 * negative lengths included, simply return.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/device/Haptics.h"

namespace engine {
namespace {

TEST(Haptics, ADesktopBuildIsNotMobileAndVibrationRequestsAreHarmless)
{
    EXPECT_FALSE(Device::IsMobile());
    Haptics::Initialize();
    EXPECT_TRUE(Haptics::initialized());
    for (int milliseconds : {50, 100, 0, -5})
        Haptics::Vibrate(milliseconds);
}

} // namespace
} // namespace engine
