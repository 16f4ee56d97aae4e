/*
 * Turns a slider's value into the angle of a pointer on each update, either directly or through a
 * smoothed copy of the value.
 */
#include "game/ui/DirectionalIndicator_Arc.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"

namespace game {

ENGINE_COMPONENT(DirectionalIndicator_Arc)
{
    type.Field("rollBar", &DirectionalIndicator_Arc::rollBar)
        .Field("pinContainer", &DirectionalIndicator_Arc::pinContainer)
        .Field("step", &DirectionalIndicator_Arc::step)
        .Field("smoothStep", &DirectionalIndicator_Arc::smoothStep);
}

void DirectionalIndicator_Arc::CustomUpdate()
{
    const engine::Slider* bar = rollBar.Get();
    if (bar == nullptr)
        return;
    const float target = bar->value();
    // Each update closes a share of the gap: a step time of 0.02 and a smoothStep of 5 close a
    // tenth of it. The clamp at 1 stops a large smoothStep from overshooting the target.
    if (smoothStep != 0.0f)
        smoothedAmount += (target - smoothedAmount) * std::clamp(engine::Time::fixedDeltaTime() * smoothStep, 0.0f, 1.0f);
    else
        smoothedAmount = target;
    engine::Transform* pin = pinContainer.Get();
    // A slider whose maximum is 0 has no scale to turn by; the pointer stays where it is.
    if (pin == nullptr || bar->maxValue() == 0.0f)
        return;
    // With a maximum of 180 and a step of 60, an amount of 90 gives 30 degrees.
    resultRotation.z = smoothedAmount / bar->maxValue() * step;
    pin->SetLocalRotation(glm::quat(glm::radians(resultRotation)));
}

} // namespace game
