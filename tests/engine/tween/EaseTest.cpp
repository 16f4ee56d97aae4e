/*
 * Checks the easing curves through ApplyEase, first over all members listed for Ease and then on
 * named curves whose shape sets them apart.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne)
{
    for (const auto& [ease, name] : EnumNames<Ease>::kMembers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        // Progress outside 0 to 1 is clamped before or by the curve, so even the overshooting
        // eases give exactly 0 and 1 here.
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, InCurvesLagBehindLinearOutCurvesLeadAndInOutCurvesPassTheMiddleAtHalfTime)
{
    struct Family {
        Ease in, out, inOut;
    };
    for (const Family& family : {Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}, Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                 Family{Ease::InSine, Ease::OutSine, Ease::InOutSine}}) {
        SCOPED_TRACE(EnumName(family.in));
        EXPECT_LT(ApplyEase(family.in, 0.3f), 0.3f);
        EXPECT_GT(ApplyEase(family.out, 0.3f), 0.3f);
        EXPECT_NEAR(ApplyEase(family.inOut, 0.5f), 0.5f, 1e-6f);
        // For the quadratic pair this is 0.09 + 0.91.
        EXPECT_NEAR(ApplyEase(family.in, 0.3f) + ApplyEase(family.out, 0.7f), 1.0f, 1e-5f); // mirror images
    }
}

TEST(Ease, BackAndElasticCurvesOvershoot)
{
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);
    // The elastic curves are sampled close to their fast end, where the swing is already past the
    // limit.
    EXPECT_GT(ApplyEase(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(ApplyEase(Ease::InElastic, 0.9f), 0.0f);
}

} // namespace
} // namespace engine
