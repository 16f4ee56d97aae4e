#include "render/CameraShake.h"

#include <cmath>

namespace render {

glm::vec2 CameraShake::Offset(float health, double time)
{
    if (health >= 0.0f && lastHealth_ >= 0.0f && health < lastHealth_)
        startedAt_ = time;
    lastHealth_ = health;
    if (startedAt_ < 0.0)
        return glm::vec2(0.0f);
    const auto age = static_cast<float>(time - startedAt_);
    if (age < 0.0f || age >= kSeconds)
        return glm::vec2(0.0f);
    const float strength = kAmplitude * (1.0f - age / kSeconds);
    // Two unrelated quick wobbles, so the shake is not a line.
    return {strength * std::sin(age * 97.0f), strength * std::cos(age * 71.0f + 1.3f)};
}

} // namespace render
