#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Conventions of the whole game: Y is up, forward is +Z, right is +X. A positive yaw turns
// forward towards right; a negative pitch turns forward towards up. Angles are in degrees.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Linear colour with alpha; components nominally in [0,1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color clear; // transparent black

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// --- Rotations --------------------------------------------------------------------------------

// Rotation by `degrees` applied about Z first, then X, then Y (q = qY * qX * qZ).
[[nodiscard]] Quaternion Euler(Vector3 degrees);
// The angles Euler would take to build `rotation`, each in [0,360). Pitch comes back in
// [0,90] or [270,360); at pitch ±90 the roll is folded into the yaw.
[[nodiscard]] Vector3 EulerAngles(Quaternion rotation);
// The rotation that turns +Z to `forward` and +Y as close to `up` as it can go. A forward too
// short to have a direction gives identity; a forward parallel to `up` gives the shortest turn
// from +Z to it.
[[nodiscard]] Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0.0f, 1.0f, 0.0f));
// The shortest rotation taking the direction of `from` to the direction of `to`. Opposite
// vectors turn half way round about an axis at right angles to `from` (about Y when it can).
[[nodiscard]] Quaternion FromToRotation(Vector3 from, Vector3 to);
// A zero axis gives identity.
[[nodiscard]] Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotates `from` towards `to` by at most `maxDegrees`, never past `to`; negative steps stay put.
[[nodiscard]] Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// Interpolations with t clamped to [0,1], always the shorter way round.
[[nodiscard]] Quaternion Lerp(Quaternion a, Quaternion b, float t); // normalised, not constant speed
[[nodiscard]] Quaternion Slerp(Quaternion a, Quaternion b, float t);

[[nodiscard]] float Dot(Quaternion a, Quaternion b);
// The angle in degrees of the rotation taking `a` to `b`, in [0,180].
[[nodiscard]] float Angle(Quaternion a, Quaternion b);

// --- Vectors ----------------------------------------------------------------------------------

// Vectors shorter than this have no direction worth trusting: they normalise to zero and count
// as "no direction" in the angle and rotation functions.
inline constexpr float kDirectionEpsilon = 1e-6f;

[[nodiscard]] float Magnitude(Vector3 v);
[[nodiscard]] float Distance(Vector3 a, Vector3 b);
[[nodiscard]] Vector3 Normalized(Vector3 v);
[[nodiscard]] Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
// Unsigned angle in degrees, in [0,180]; 0 when either vector has no direction.
[[nodiscard]] float Angle(Vector3 from, Vector3 to);
// Angle(from, to) signed like a rotation about `axis`: positive when turning by that angle
// about `axis` carries `from` towards `to`, as a yaw does (about +Y, forward to right is +90).
[[nodiscard]] float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
// Steps towards the target by at most maxDelta and lands on it exactly instead of overshooting.
[[nodiscard]] Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
// Interpolates the direction spherically and the length linearly, t clamped to [0,1].
[[nodiscard]] Vector3 Slerp(Vector3 a, Vector3 b, float t);

// --- Scalars and interpolation ----------------------------------------------------------------

[[nodiscard]] float Clamp(float value, float min, float max);
[[nodiscard]] int Clamp(int value, int min, int max);
[[nodiscard]] float Clamp01(float value);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
// Where `value` lies between a and b as a fraction clamped to [0,1]; 0 when a == b.
[[nodiscard]] float InverseLerp(float a, float b, float value);
// Equal within a millionth of the larger magnitude, or within 1e-6 near zero.
[[nodiscard]] bool Approximately(float a, float b);

// Lerp clamps t to [0,1]; LerpUnclamped extrapolates.
[[nodiscard]] float Lerp(float a, float b, float t);
[[nodiscard]] Vector2 Lerp(Vector2 a, Vector2 b, float t);
[[nodiscard]] Vector3 Lerp(Vector3 a, Vector3 b, float t);
[[nodiscard]] Vector4 Lerp(Vector4 a, Vector4 b, float t);
[[nodiscard]] Color Lerp(const Color& a, const Color& b, float t);
[[nodiscard]] float LerpUnclamped(float a, float b, float t);
[[nodiscard]] Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
[[nodiscard]] Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
[[nodiscard]] Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);

} // namespace engine
