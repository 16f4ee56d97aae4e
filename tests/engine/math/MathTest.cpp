/*
 * Pins down the conventions of the math layer: x is right, y is up, z is forward, angles are in
 * degrees, and Euler angles apply roll, then pitch, then yaw. Most tests run a table of inputs
 * through one function and compare within a tolerance, using helpers that treat a quaternion and
 * its negative as the same rotation. Exact comparison is kept for results that must land on a
 * value. Inputs with no direction, opposite vectors and out-of-range blend factors are covered
 * because the plain formulas break down there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "engine/math/Math.h"

namespace engine {
namespace {

const Vector3 kRight(1, 0, 0);
const Vector3 kUp(0, 1, 0);
const Vector3 kForward(0, 0, 1);
// The first argument is w, the scalar part, so this is no rotation at all.
const Quaternion kIdentity(1, 0, 0, 0);

constexpr float kTolerance = 1e-5f;
// Coarser than kTolerance because degrees are larger numbers: near 180, neighbouring floats are
// already about 1.5e-5 apart.
constexpr float kDegreesTolerance = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance)
{
    // The length of the difference bounds the error in all three components at once. A NaN in the
    // result fails the check too.
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

void ExpectSameRotation(Quaternion actual, Quaternion expected)
{
    // Compares by the angle between the rotations and not by components, since a quaternion and
    // its negative differ in every sign but turn vectors alike.
    EXPECT_NEAR(Angle(actual, expected), 0.0f, kDegreesTolerance)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// The remainder goes to the nearest multiple of 360, so the result lies between 0 and 180:
// 359.9995 and 0 are 0.0005 apart, not almost a full turn.
float DegreesApart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

TEST(MathRotations, EulerTurnsVectorsByTheGameAxesRollThenPitchThenYaw)
{
    struct Case {
        Vector3 degrees;
        Vector3 input;
        Vector3 expected;
    };
    // For {0, 90, 90}, rolling first takes right to up, and the yaw about up leaves it there. With
    // the yaw first, right would end up pointing backwards.
    const std::vector<Case> cases = {
        {{0, 90, 0}, kForward, kRight},   // yaw right
        {{0, -90, 0}, kForward, -kRight}, // yaw left
        {{0, 180, 0}, kForward, -kForward},
        {{-90, 0, 0}, kForward, kUp}, // pitch up
        {{90, 0, 0}, kForward, -kUp}, // pitch down
        {{0, 0, 90}, kRight, kUp},    // roll
        // Orders told apart: roll must come first, yaw last.
        {{0, 90, 90}, kRight, kUp},
        {{30, 0, 90}, kRight, {0, std::cos(30 * kDeg2Rad), std::sin(30 * kDeg2Rad)}},
        {{-90, 90, 0}, kForward, kUp},
        {{-45, 90, 0}, kForward, glm::normalize(Vector3(1, 1, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.degrees));
        ExpectNear(Euler(c.degrees) * c.input, c.expected);
    }
}

TEST(MathRotations, EulerAnglesReadBackTheAnglesThatBuiltTheRotationWrappedTo360)
{
    struct Case {
        Vector3 degrees;
        Vector3 expected;
    };
    // Negative angles gain 360, and 400 becomes 40. A pitch of 200 becomes 180 - 200 = -20, read
    // as 340, with 180 added to yaw and roll. At pitch 90 a roll of 45 is taken from the yaw,
    // giving -45 or 315; at -90 it is added, giving 45.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 400, 0}, {45, 40, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        {{-89.5f, 250, 300}, {270.5f, 250, 300}},
        {{0, 179, -179}, {0, 179, 181}},
        // Pitches past 90 come back as the equivalent turn with pitch in range.
        {{120, 0, 0}, {60, 180, 180}},
        {{200, 10, 0}, {340, 190, 180}},
        // Straight up or down: the roll folds into the yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 0, 45}, {90, 315, 0}},
        {{-90, 0, 45}, {270, 45, 0}},
        {{-90, 20, 0}, {270, 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.degrees));
        const Vector3 angles = EulerAngles(Euler(c.degrees));
        for (int axis = 0; axis < 3; ++axis) {
            // The range includes 0 but not 360. The comparison with the expected angle goes round
            // the circle, so a value just under 360 still matches an expected 0.
            EXPECT_GE(angles[axis], 0.0f);
            EXPECT_LT(angles[axis], 360.0f);
            EXPECT_LT(DegreesApart(angles[axis], c.expected[axis]), 0.01f) << "axis " << axis << ": " << glm::to_string(angles);
        }
        // Holds even where the angles read back differ from those put in, because both spell the
        // same rotation.
        ExpectSameRotation(Euler(angles), Euler(c.degrees));
    }
}

TEST(MathRotations, LookRotationPointsForwardAlongTheGivenAxis)
{
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // The length of forward has no influence. When up is parallel to forward or zero, it cannot
    // fix the roll, and a result is still required.
    const std::vector<Case> cases = {
        {kForward, kUp, kIdentity},
        {{0, 0, 5}, kUp, kIdentity},
        {kRight, kUp, Euler({0, 90, 0})},
        {-kRight, kUp, Euler({0, -90, 0})},
        {-kForward, kUp, Euler({0, 180, 0})},
        {kForward, kRight, Euler({0, 0, -90})}, // up leans right: a roll
        // Forward parallel to up: the plain pitch, never NaN.
        {kUp, kUp, Euler({-90, 0, 0})},
        {-kUp, kUp, Euler({90, 0, 0})},
        // No direction at all.
        {{0, 0, 0}, kUp, kIdentity},
        {kRight, {0, 0, 0}, Euler({0, 90, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.forward) + " up " + glm::to_string(c.up));
        const Quaternion rotation = LookRotation(c.forward, c.up);
        ExpectSameRotation(rotation, c.expected);
        EXPECT_NEAR(glm::length(rotation), 1.0f, kTolerance);
    }
}

TEST(MathRotations, FromToRotationTakesTheShortestTurnEvenBetweenOppositeVectors)
{
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // For opposite vectors the cross product is zero and gives no axis to turn about, so these
    // pairs need an axis chosen some other way.
    const std::vector<Case> cases = {
        {kForward, kRight},
        {kForward, {0, 0, 3}},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {kForward, -kForward},
        {kUp, -kUp},
        {kRight, {-2, 0, 0}},
        {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.from) + " to " + glm::to_string(c.to));
        const Quaternion rotation = FromToRotation(c.from, c.to);
        // The target is normalised as well, since a rotation changes direction but not length.
        ExpectNear(rotation * glm::normalize(c.from), glm::normalize(c.to));
        // Landing on the target is not enough: a rotation with an extra twist about it would also
        // land there. The turn has to be as small as the angle between the vectors.
        EXPECT_NEAR(Angle(kIdentity, rotation), Angle(c.from, c.to), kDegreesTolerance);
    }
    // Turning round from a level direction is a yaw, so the camera stays upright.
    ExpectSameRotation(FromToRotation(kForward, -kForward), Euler({0, 180, 0}));
}

TEST(MathRotations, QuaternionInterpolationClampsAndGoesTheShortWay)
{
    const Quaternion quarterYaw = Euler({0, 90, 0});
    // The same turn with its signs flipped. Blending towards it without correcting the sign would
    // go the long way round, and the middle would be a yaw of -135 instead of 45.
    const Quaternion sameTurnNegated = -quarterYaw;
    const Quaternion halfWay = Euler({0, 45, 0});

    ExpectSameRotation(Slerp(kIdentity, sameTurnNegated, 0.5f), halfWay);
    ExpectSameRotation(Lerp(kIdentity, sameTurnNegated, 0.5f), halfWay);
    // Factors outside 0 to 1 stop at the ends: 2 and 7 give the target, -1 gives the start.
    ExpectSameRotation(Slerp(kIdentity, quarterYaw, 2.0f), quarterYaw);
    ExpectSameRotation(Slerp(kIdentity, quarterYaw, -1.0f), kIdentity);
    ExpectSameRotation(Lerp(kIdentity, quarterYaw, 7.0f), quarterYaw);
    ExpectSameRotation(Slerp(kIdentity, Euler({0, 90, 0}), 1.0f / 3.0f), Euler({0, 30, 0}));
    // A plain average of the two quaternions would have a length of about 0.92, so Lerp has to
    // normalise its result.
    EXPECT_NEAR(glm::length(Lerp(kIdentity, quarterYaw, 0.5f)), 1.0f, kTolerance);
}

TEST(MathRotations, AngleBetweenRotationsIgnoresTheSignOfTheQuaternion)
{
    const Quaternion quarterYaw = Euler({0, 90, 0});
    EXPECT_NEAR(Angle(kIdentity, quarterYaw), 90.0f, kDegreesTolerance);
    EXPECT_NEAR(Angle(quarterYaw, -quarterYaw), 0.0f, kDegreesTolerance);
    // The yaws differ by 340 as numbers, but the shorter way between them is 20.
    EXPECT_NEAR(Angle(Euler({0, 170, 0}), Euler({0, -170, 0})), 20.0f, kDegreesTolerance);
    EXPECT_NEAR(Dot(quarterYaw, quarterYaw), 1.0f, kTolerance);
    // Dot keeps the sign that Angle ignores.
    EXPECT_NEAR(Dot(kIdentity, -kIdentity), -1.0f, kTolerance);
}

TEST(MathRotations, RotateTowardsStepsByAtMostTheGivenDegreesAndStopsOnTheTarget)
{
    const Quaternion target = Euler({0, 90, 0});
    ExpectSameRotation(RotateTowards(kIdentity, target, 30.0f), Euler({0, 30, 0}));
    ExpectSameRotation(RotateTowards(kIdentity, target, 200.0f), target);
    // A negative step stays at the start and does not turn away from the target.
    ExpectSameRotation(RotateTowards(kIdentity, target, -10.0f), kIdentity);
    // The axis has length 2 and must act like a unit axis.
    ExpectSameRotation(AngleAxis(90.0f, {0, 2, 0}), target);
}

TEST(MathVectors, SignedAngleAboutUpIsPositiveForATurnToTheRight)
{
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float expected;
    };
    // The size is the angle between the two vectors, and the axis decides just the sign: turning
    // the axis over turns 90 into -90. For opposite vectors, where neither side is nearer, the
    // positive 180 is expected.
    const std::vector<Case> cases = {
        {kForward, kRight, kUp, 90},
        {kForward, -kRight, kUp, -90},
        {kRight, kForward, kUp, -90},
        {kForward, {1, 0, 1}, kUp, 45},
        {kForward, {-1, 0, 1}, kUp, -45},
        {kForward, kForward, kUp, 0},
        {kForward, -kForward, kUp, 180},
        {kForward, kRight, -kUp, -90},
        {kForward, {0, 1, 1}, kUp, 45}, // the full angle, not its projection on the plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.from) + " to " + glm::to_string(c.to) + " about " + glm::to_string(c.axis));
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, kDegreesTolerance);
    }
}

TEST(MathVectors, MoveTowardsLandsExactlyOnTheTargetInsteadOfOvershooting)
{
    const Vector3 start(1, 2, 3);
    // Four units from the start, so a step of 4 lands exactly and one of 10 is cut short. Both
    // compare for equality, because callers can then test for arrival without a tolerance.
    const Vector3 target(1, 2, 7);
    EXPECT_EQ(MoveTowards(start, target, 10.0f), target);
    EXPECT_EQ(MoveTowards(start, target, 4.0f), target);
    ExpectNear(MoveTowards(start, target, 1.5f), {1, 2, 4.5f});
    // Already there, with no direction to normalise: the division by the distance must not happen.
    EXPECT_EQ(MoveTowards(target, target, 0.0f), target);

    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(MoveTowards(1.0f, 0.0f, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(MoveTowards(-1.0f, 2.0f, 0.5f), -0.5f);
}

TEST(MathVectors, SlerpOfPositionsTurnsTheDirectionAndBlendsTheLength)
{
    // Halfway, the direction is 45 degrees between the axes and the length is the mean of 2 and 4,
    // so x and z are each 3 / sqrt(2), about 2.12.
    const float halfDiagonal = 3.0f / std::sqrt(2.0f);
    ExpectNear(Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f), {halfDiagonal, 0, halfDiagonal});
    EXPECT_NEAR(glm::length(Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.25f)), 2.5f, kTolerance);
    ExpectNear(Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 3.0f), {0, 0, 4});
    // Parallel vectors have no angle between them to divide up, so the result is a plain blend of
    // the lengths.
    ExpectNear(Slerp(Vector3(2, 0, 0), Vector3(5, 0, 0), 0.5f), {3.5f, 0, 0});

    // Opposite positions swing round instead of passing through the origin.
    const Vector3 swung = Slerp(Vector3(1, 0, 0), Vector3(-3, 0, 0), 0.5f);
    // The mean of the lengths 1 and 3, a quarter turn away from the x axis. A straight blend would
    // give x = -1.
    EXPECT_NEAR(glm::length(swung), 2.0f, kTolerance);
    EXPECT_NEAR(swung.x, 0.0f, kTolerance);

    // The origin has no direction to turn from, so this too is a plain blend.
    ExpectNear(Slerp(Vector3(0, 0, 0), Vector3(0, 4, 0), 0.5f), {0, 2, 0});
}

TEST(MathVectors, VectorsWithoutDirectionStayHarmless)
{
    const Vector3 zero(0, 0, 0);
    EXPECT_EQ(Normalized(zero), zero);
    // A vector this short counts as having no direction; scaling it up would mostly amplify
    // rounding noise.
    EXPECT_EQ(Normalized(Vector3(1e-8f, 0, 0)), zero);
    ExpectNear(Normalized(Vector3(0, -3, 4)), {0, -0.6f, 0.8f});
    EXPECT_EQ(Angle(zero, kRight), 0.0f);
    EXPECT_EQ(ProjectOnPlane(Vector3(1, 2, 3), zero), Vector3(1, 2, 3));
    // The normal has length 2, so the projection has to allow for that: the dot product 4 over the
    // squared length 4 removes (0, 2, 0) once.
    ExpectNear(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 2, 0)), {1, 0, 3});
    ExpectSameRotation(FromToRotation(zero, kRight), kIdentity);
    ExpectSameRotation(AngleAxis(90.0f, zero), kIdentity);
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Magnitude(Vector3(0, -3, 4)), 5.0f);
}

TEST(MathScalars, LerpClampsTButLerpUnclampedExtrapolates)
{
    struct Case {
        float t;
        float clamped;
        float unclamped;
    };
    // From 2 to 12 the unclamped value is 2 + 10t: -8 at t = -1 and 22 at t = 2, where the clamped
    // one stops at 2 and 12. The same rows run through the scalar and vector overloads, so these
    // cannot drift apart.
    const std::vector<Case> cases = {
        {-1.0f, 2.0f, -8.0f},
        {0.0f, 2.0f, 2.0f},
        {0.25f, 4.5f, 4.5f},
        {1.0f, 12.0f, 12.0f},
        {2.0f, 12.0f, 22.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Lerp(2.0f, 12.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 12.0f, c.t), c.unclamped);
        ExpectNear(Lerp(Vector3(2, 0, 0), Vector3(12, 0, 0), c.t), {c.clamped, 0, 0});
        ExpectNear(LerpUnclamped(Vector3(2, 0, 0), Vector3(12, 0, 0), c.t), {c.unclamped, 0, 0});
        EXPECT_FLOAT_EQ(Lerp(Vector2(2, 0), Vector2(12, 0), c.t).x, c.clamped);
        EXPECT_FLOAT_EQ(Lerp(Vector4(2, 0, 0, 0), Vector4(12, 0, 0, 0), c.t).x, c.clamped);
    }
    EXPECT_EQ(Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Lerp(Color::red, Color::clear, -1.0f), Color::red);
    // Alpha blends like the other channels. The extra parentheses keep the macro from splitting
    // the braces at their commas.
    EXPECT_EQ(Lerp(Color::white, Color::clear, 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(MathScalars, ClampInverseLerpAndApproximatelyKeepToTheirRanges)
{
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    // A range that runs downwards works as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    // An empty range would divide by zero; it gives 0 instead.
    EXPECT_EQ(InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);

    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    // The allowed gap grows with the size of the numbers: 0.5 passes at a million, while 0.001
    // fails at 1. Near zero a small fixed gap remains, wide enough for 1e-7 but not for 1e-4.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-4f));
    EXPECT_NEAR(kDeg2Rad * kRad2Deg, 1.0f, kTolerance);
    EXPECT_NEAR(180.0f * kDeg2Rad, 3.14159265f, kTolerance);
}

} // namespace
} // namespace engine
