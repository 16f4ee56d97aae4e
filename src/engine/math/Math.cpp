/*
 * Supplies rotation, vector and scalar helpers on top of GLM, with angles in degrees at the
 * interface and radians inside. Inputs too short to have a direction get a defined result, such as
 * the identity or a zero vector, instead of a division by nearly zero. The interpolating functions
 * clamp t to 0..1, apart from the LerpUnclamped family on which the others build. Quaternion
 * blends first bring both inputs to the same sign, so they take the shorter way round.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Vector3 kUp(0.0f, 1.0f, 0.0f);
constexpr Vector3 kRight(1.0f, 0.0f, 0.0f);
constexpr Vector3 kForward(0.0f, 0.0f, 1.0f);
const Quaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

bool HasDirection(Vector3 v) { return glm::length(v) >= kDirectionEpsilon; }

// A unit axis at right angles to the unit vector `v`; up when it can be, so that turning round
// from a level direction is a yaw.
Vector3 PerpendicularAxis(Vector3 v)
{
    // Removes the part of up that lies along v. When v is itself vertical nothing usable remains,
    // and right takes over, which is then at right angles to v.
    Vector3 axis = kUp - v * glm::dot(v, kUp);
    if (!HasDirection(axis))
        axis = kRight - v * glm::dot(v, kRight);
    return glm::normalize(axis);
}

// Radians between unit vectors; atan2 keeps its precision near 0 and 180 where acos loses it.
float RadiansBetweenUnit(Vector3 a, Vector3 b) { return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)); }

float WrapDegrees(double degrees)
{
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    const float result = static_cast<float>(wrapped) + 0.0f; // + 0 turns -0 into 0
    // A tiny negative angle such as -1e-9 becomes just under 360 in double but rounds to 360 as a
    // float; returning 0 keeps the result below 360.
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

// --- Rotations --------------------------------------------------------------------------------

Quaternion Euler(Vector3 degrees)
{
    const Quaternion yaw = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
    const Quaternion pitch = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
    const Quaternion roll = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
    // The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
    // EulerAngles takes the matrix apart in this same order, so the two must change together.
    return yaw * pitch * roll;
}

Vector3 EulerAngles(Quaternion rotation)
{
    // R = Ry(yaw) * Rx(pitch) * Rz(roll); with cp = cos(pitch) its entries are
    // R12 = -sin(pitch), R02 = sin(yaw) cp, R22 = cos(yaw) cp, R10 = sin(roll) cp, R11 = cos(roll) cp.
    // Worked in double so that pitches near ±90 keep their digits.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const auto at = [&m](int row, int column) { return m[column][row]; }; // GLM is column-major

    const double cosPitch = std::hypot(at(0, 2), at(2, 2));
    // cosPitch is never negative, so the pitch lies within -90..90 before wrapping; a pitch of -30
    // comes back as 330.
    const double pitch = std::atan2(-at(1, 2), cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    // Below this the float input cannot tell yaw from roll; the remaining turn is all yaw.
    constexpr double kGimbalLock = 1e-5;
    if (cosPitch > kGimbalLock) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With roll taken as zero, R20 = -sin(yaw) and R00 = cos(yaw); the entries used above are
        // all close to zero here.
        yaw = std::atan2(-at(2, 0), at(0, 0));
    }
    const double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees), WrapDegrees(roll * toDegrees)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    if (!HasDirection(forward))
        return kIdentity;
    const Vector3 f = glm::normalize(forward);
    // Normalized gives zero for an up without direction, so a missing up and an up parallel to
    // forward both end in the fallback below, which leaves the turn about forward to
    // FromToRotation.
    const Vector3 right = glm::cross(Normalized(up), f);
    if (!HasDirection(right))
        return FromToRotation(kForward, f);
    const Vector3 r = glm::normalize(right);
    // f and r are unit vectors at right angles, so their cross product needs no normalising. The
    // given up only picks the side and need not be perpendicular to forward.
    const glm::mat3 basis(r, glm::cross(f, r), f); // columns: where X, Y and Z go
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(Vector3 from, Vector3 to)
{
    if (!HasDirection(from) || !HasDirection(to))
        return kIdentity;
    const Vector3 a = glm::normalize(from);
    const Vector3 b = glm::normalize(to);
    const float cosine = glm::dot(a, b);
    // For opposite vectors the cross product vanishes and names no axis, so a half turn about a
    // perpendicular one is used.
    if (cosine < -1.0f + 1e-6f)
        return glm::angleAxis(kPi, PerpendicularAxis(a));
    // From X to Y the cosine is 0 and the axis (0, 0, 1); (1, 0, 0, 1) normalises to (0.707, 0, 0,
    // 0.707), a quarter turn about Z.
    const Vector3 axis = glm::cross(a, b);
    // (1 + cos, sin * axis) is the half-angle rotation before normalising.
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion AngleAxis(float degrees, Vector3 axis)
{
    if (!HasDirection(axis))
        return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // The test for zero also guards the division below when maxDegrees is negative. With 90
    // degrees to go and a limit of 30, Slerp gets t = 1/3.
    if (angle == 0.0f || maxDegrees >= angle)
        return to;
    return Slerp(from, to, maxDegrees / angle);
}

Quaternion Lerp(Quaternion a, Quaternion b, float t)
{
    t = Clamp01(t);
    // q and -q are the same rotation; a negative dot product means the blend would go the long way
    // round, so one of them is flipped.
    if (glm::dot(a, b) < 0.0f)
        b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t)
{
    t = Clamp01(t);
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {
        b = -b;
        cosine = -cosine;
    }
    // Nearly equal rotations: the sine below would divide noise by noise.
    if (cosine > 0.9995f)
        return glm::normalize(a * (1.0f - t) + b * t);
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    // The sine weights make the angle grow evenly with t, which the plain blend in Lerp does not.
    return glm::normalize(a * (std::sin((1.0f - t) * theta) / sine) + b * (std::sin(t * theta) / sine));
}

float Dot(Quaternion a, Quaternion b) { return glm::dot(a, b); }

float Angle(Quaternion a, Quaternion b)
{
    // The conjugate is the inverse only for unit quaternions, hence the normalising first.
    const Quaternion difference = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    // Taking the absolute w treats q and -q alike and keeps the result within 0..180 degrees.
    const float halfAngle = std::atan2(glm::length(Vector3(difference.x, difference.y, difference.z)), std::abs(difference.w));
    return 2.0f * halfAngle * kRad2Deg;
}

// --- Vectors ----------------------------------------------------------------------------------

float Magnitude(Vector3 v) { return glm::length(v); }

float Distance(Vector3 a, Vector3 b) { return glm::length(b - a); }

Vector3 Normalized(Vector3 v)
{
    const float length = glm::length(v);
    return length < kDirectionEpsilon ? Vector3(0.0f) : v / length;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal)
{
    const float normalSquared = glm::dot(planeNormal, planeNormal);
    if (normalSquared < kDirectionEpsilon * kDirectionEpsilon)
        return v;
    // Dividing by the squared length lets the normal have any usable length: v = (3, 4, 0) with
    // normal (0, 2, 0) gives 8 / 4 = 2, and taking away (0, 4, 0) leaves (3, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / normalSquared);
}

float Angle(Vector3 from, Vector3 to)
{
    if (!HasDirection(from) || !HasDirection(to))
        return 0.0f;
    return RadiansBetweenUnit(glm::normalize(from), glm::normalize(to)) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    const float angle = Angle(from, to);
    // The axis only chooses the sign: about up, Z to X gives 90 and X to Z gives -90. A cross
    // product at right angles to the axis counts as positive.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta)
{
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f)
        return target;
    return current + delta * (maxDelta / distance);
}

// Turns the direction and blends the length separately: halfway from (1, 0, 0) to (0, 3, 0) points
// at 45 degrees with length 2.
Vector3 Slerp(Vector3 a, Vector3 b, float t)
{
    t = Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA < kDirectionEpsilon || lengthB < kDirectionEpsilon)
        return LerpUnclamped(a, b, t);
    const Vector3 directionA = a / lengthA;
    const Vector3 directionB = b / lengthB;
    const Vector3 normal = glm::cross(directionA, directionB);
    // Vectors that point the same way or opposite ways both have no cross product. The first pair
    // needs no turn and is blended straight; the second needs an axis chosen for it.
    const bool parallel = !HasDirection(normal);
    if (parallel && glm::dot(directionA, directionB) > 0.0f)
        return LerpUnclamped(a, b, t);
    const Vector3 axis = parallel ? PerpendicularAxis(directionA) : glm::normalize(normal);
    const float angle = RadiansBetweenUnit(directionA, directionB);
    const Vector3 direction = glm::angleAxis(angle * t, axis) * directionA;
    return direction * LerpUnclamped(lengthA, lengthB, t);
}

// --- Scalars and interpolation ----------------------------------------------------------------

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta)
{
    const float delta = target - current;
    if (std::abs(delta) <= maxDelta)
        return target;
    return current + std::copysign(maxDelta, delta);
}

float InverseLerp(float a, float b, float value)
{
    if (a == b)
        return 0.0f;
    // A range that runs downwards works too, since both signs cancel: a = 10, b = 0 and value =
    // 7.5 give -2.5 / -10 = 0.25.
    return Clamp01((value - a) / (b - a));
}

bool Approximately(float a, float b)
{
    // Equal infinities must be caught here, as their difference is NaN and would fail the
    // comparison below.
    if (a == b)
        return true;
    constexpr float kTolerance = 1e-6f;
    // The tolerance grows with the larger magnitude but never falls below 1e-6: around 1000 it is
    // 0.001, and near zero the fixed floor applies.
    return std::abs(a - b) <= std::max(kTolerance * std::max(std::abs(a), std::abs(b)), kTolerance);
}

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color Lerp(const Color& a, const Color& b, float t)
{
    const Vector4 mixed = Lerp(Vector4(a.r, a.g, a.b, a.a), Vector4(b.r, b.g, b.b, b.a), t);
    return {mixed.x, mixed.y, mixed.z, mixed.w};
}

// t outside 0..1 extrapolates: from 10 to 20, t = 1.5 gives 25.
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }

} // namespace engine
