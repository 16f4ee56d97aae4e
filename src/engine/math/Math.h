#pragma once
// Temporary: replaced by the full math module.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
Quaternion Euler(Vector3 degrees);
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
}
