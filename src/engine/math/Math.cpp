#include "engine/math/Math.h"
namespace engine {
Quaternion Euler(Vector3 d)
{
    const Vector3 r = glm::radians(d);
    return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) * glm::angleAxis(r.z, Vector3(0, 0, 1));
}
Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    if (glm::length(forward) < 1e-6f) return glm::identity<Quaternion>();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(0, 1, 0) : Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}
}
