/*
 * Checks the bounds, spread and repeatability of the random number functions. Seeding sets one
 * shared generator, and each test starts from the same fixed seed, so the statistical checks give
 * the same result on each run rather than failing now and then. Integer ranges leave out their
 * upper bound while float ranges include both ends, and the raw-bit functions let the ends be
 * tested without waiting for a rare draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Enough draws that a range of ten values, the widest one checked for full coverage, shows each of
// them.
constexpr int kDraws = 20000;

class RandomTest : public testing::Test {
protected:
    // Tests share the generator, so without a new seed here a result would depend on which tests
    // ran before.
    void SetUp() override { Random::InitState(20240611u); }
};

TEST_F(RandomTest, IntRangeStaysBelowTheExclusiveUpperBoundAndReachesEveryOtherValue)
{
    struct Case {
        int min;
        int maxExclusive;
    };
    // The cases cover a single value, mixed signs and both ends of int. {INT_MAX - 2, INT_MAX} may
    // give only two values, as INT_MAX itself is excluded.
    const std::vector<Case> cases = {{0, 3}, {-5, 5}, {7, 8}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const int value = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            seen.insert(value);
        }
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), std::int64_t{c.maxExclusive} - c.min);
    }
}

TEST_F(RandomTest, IntRangeOverTheWholeIntSpanCoversBothSignsAndEmptyRangesGiveMin)
{
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so a signed subtraction of
        // the bounds would overflow.
        const int value = Random::Range(INT_MIN, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
        ASSERT_LT(value, INT_MAX);
    }
    EXPECT_TRUE(negative && positive);
    // An empty range and a reversed one both give the first bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, IntRangeIsEvenlySpread)
{
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i)
        ++counts[Random::Range(0, 6)];
    // Each value is expected 60000 / 6 = 10000 times with a standard deviation of about 91, so 400
    // leaves more than four deviations of room.
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 400);
}

TEST_F(RandomTest, TheExtremeRawDrawsMapExactlyOntoBothFloatBounds)
{
    struct Case {
        float min;
        float max;
    };
    // The distance from -huge to huge is infinite in float, so computing max - min would spoil
    // this case. The reversed pair {3, -2} must start at 3 and end at -2.
    const float huge = std::numeric_limits<float>::max();
    const std::vector<Case> cases = {{0, 1}, {-0.1f, 0.3f}, {1e-7f, 1e7f}, {-huge, huge}, {2.5f, 2.5f}, {3, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        EXPECT_EQ(Random::RangeFromBits(c.min, c.max, 0u), c.min);
        EXPECT_EQ(Random::RangeFromBits(c.min, c.max, UINT32_MAX), c.max);
        const float middle = Random::RangeFromBits(c.min, c.max, 0x80000000u);
        EXPECT_GE(middle, std::min(c.min, c.max));
        EXPECT_LE(middle, std::max(c.min, c.max));
    }
    EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(UINT32_MAX), 1.0f);
    EXPECT_GT(Random::UnitFromBits(0x100u), 0.0f);
    EXPECT_LT(Random::UnitFromBits(UINT32_MAX - 0x100u), 1.0f);
}

TEST_F(RandomTest, FloatDrawsStayInsideTheirInclusiveBounds)
{
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        sum += unit;
        const float ranged = Random::Range(-0.1f, 0.3f);
        ASSERT_GE(ranged, -0.1f);
        ASSERT_LE(ranged, 0.3f);
        const float reversed = Random::Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // The mean of this many uniform draws strays by about 0.002, so the tolerance is nearly five
    // times that.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST_F(RandomTest, TheSameSeedReplaysTheSameSequenceAndAnotherSeedDoesNot)
{
    // Mixes integer, float, sphere and circle draws, so a kind that kept state outside the seed
    // would break the replay.
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Value());
            values.push_back(Random::OnUnitSphere().x);
            values.push_back(Random::InsideUnitCircle().y);
        }
        return values;
    };
    Random::InitState(42u);
    const std::vector<float> first = draw();
    Random::InitState(42u);
    EXPECT_EQ(draw(), first);
    Random::InitState(43u);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, ASeedGivesTheSameNumbersOnEveryPlatform)
{
    // Pinned outputs: a replay or a saved run recorded on one build must roll the same dice on
    // another, so a change here breaks them.
    Random::InitState(1u);
    std::vector<int> rolls;
    for (int i = 0; i < 8; ++i)
        rolls.push_back(Random::Range(0, 1000));
    EXPECT_EQ(rolls, (std::vector<int>{595, 568, 827, 356, 727, 979, 641, 135}));
    // The divisor is 2^24 - 1, which a float holds exactly, so the comparison needs no tolerance.
    EXPECT_EQ(Random::Value(), 3007759.0f / 16777215.0f);
}

TEST_F(RandomTest, SpherePointsLieOnOrInsideTheUnitShapesAndAreCentred)
{
    Vector3 sphereSum(0);
    Vector3 ballSum(0);
    Vector2 discSum(0);
    int nearCentre = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 onSphere = Random::OnUnitSphere();
        ASSERT_NEAR(glm::length(onSphere), 1.0f, 1e-5f);
        const Vector3 inBall = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(inBall), 1.0f + 1e-6f);
        const Vector2 inDisc = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(inDisc), 1.0f + 1e-6f);
        sphereSum += onSphere;
        ballSum += inBall;
        discSum += inDisc;
        nearCentre += glm::length(inBall) < 0.5f ? 1 : 0;
    }
    // Points without a bias average out near the origin: for 20000 points on the sphere the mean
    // is typically about 0.007 long.
    EXPECT_LT(glm::length(sphereSum / float(kDraws)), 0.02f);
    EXPECT_LT(glm::length(ballSum / float(kDraws)), 0.02f);
    EXPECT_LT(glm::length(discSum / float(kDraws)), 0.02f);
    // A uniform ball keeps an eighth of its points within half the radius.
    EXPECT_NEAR(nearCentre / double(kDraws), 0.125, 0.01);
}

} // namespace
} // namespace engine
