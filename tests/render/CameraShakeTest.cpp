/*
 * Feeds CameraShake a run of health values and rising times, as a frame loop would, and checks the
 * offset it returns. The object remembers the last health, so the order of the calls matters.
 */
#include "render/CameraShake.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace render {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Only a drop in health shakes; the shake fades and ends; no player, or a refill, is still.
TEST(CameraShakeTest, AHitShakesTheEyeForAMomentAndNothingElseDoes)
{
    CameraShake shake;
    double time = 10.0;
    EXPECT_EQ(shake.Offset(-1.0f, time), glm::vec2(0.0f)) << "no player";
    EXPECT_EQ(shake.Offset(5.0f, time += kFrame), glm::vec2(0.0f)) << "the first health seen is no hit";
    EXPECT_EQ(shake.Offset(6.0f, time += kFrame), glm::vec2(0.0f)) << "a refill";

    (void)shake.Offset(5.0f, time += kFrame); // hit
    float biggest = 0.0f;
    float early = 0.0f;
    float late = 0.0f;
    const double hitAt = time;
    // Time moves on inside the loop, so stopping one frame short keeps the samples within the
    // shake.
    for (int frame = 1; time - hitAt < CameraShake::kSeconds - kFrame; ++frame) {
        const float size = glm::length(shake.Offset(5.0f, time += kFrame));
        biggest = std::max(biggest, size);
        // Peaks of the first four frames and of the last 30% are compared, because single offsets
        // may swing through zero.
        if (frame <= 4)
            early = std::max(early, size);
        else if (time - hitAt > CameraShake::kSeconds * 0.7)
            late = std::max(late, size);
    }
    EXPECT_GT(biggest, 0.01f);
    EXPECT_LE(biggest, CameraShake::kAmplitude * 1.5f);
    EXPECT_GT(early, late) << "strongest at first";
    EXPECT_EQ(shake.Offset(5.0f, hitAt + CameraShake::kSeconds + 0.01), glm::vec2(0.0f)) << "over";
}

} // namespace
} // namespace render
