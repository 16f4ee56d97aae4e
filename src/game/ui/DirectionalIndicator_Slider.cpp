/*
 * Swings the slider on its own object between two limits and turns its position into a reward
 * multiplier. StartCount and StopCount only switch isActive, so after a stop the last multiplier
 * stays readable through FinalMultiplier.
 */
#include "game/ui/DirectionalIndicator_Slider.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_COMPONENT(DirectionalIndicator_Slider)
{
    type.Field("maxAngle", &DirectionalIndicator_Slider::maxAngle)
        .Field("step", &DirectionalIndicator_Slider::step)
        .Field("coinsText", &DirectionalIndicator_Slider::coinsText)
        .Field("toIncrease", &DirectionalIndicator_Slider::toIncrease);
}

void DirectionalIndicator_Slider::Awake()
{
    slider_ = GetComponent<engine::Slider>();
    if (!slider_)
        engine::Log::Error("DirectionalIndicator_Slider on '{}' has no Slider on its object; the multiplier stays x{}", gameObject().name(),
                           multiplier);
}

int DirectionalIndicator_Slider::MultiplierAt(float value)
{
    // The sign is dropped, so both halves of the swing share the same bands: -120 gives 120 and
    // therefore 3.
    const float distance = std::fabs(value);
    if (distance <= 50.0f)
        return 5;
    if (distance <= 100.0f)
        return 4;
    if (distance <= 140.0f)
        return 3;
    return 2;
}

void DirectionalIndicator_Slider::CustomUpdate()
{
    engine::Slider* bar = slider_.Get();
    if (!isActive || bar == nullptr)
        return;
    bar->SetValue(bar->value() + static_cast<float>(toIncrease ? step : -step));
    // Read back from the slider, so the turn and the multiplier follow the value it really holds.
    // That value has to reach maxAngle for the direction to change: with a step of 4, 176 goes to
    // 180 and the next update returns to 176.
    const float value = bar->value();
    if (value >= static_cast<float>(maxAngle))
        toIncrease = false;
    else if (value <= -static_cast<float>(maxAngle))
        toIncrease = true;
    multiplier = MultiplierAt(value);
    // The product is formed in 64 bits before it is limited to the int range; a reward of 50 at x5
    // shows 250.
    if (engine::Text* coins = coinsText.Get())
        coins->SetText(std::to_string(SaturateToInt32(static_cast<std::int64_t>(PlayerProgress::RewardForCurrentLevel()) * multiplier)));
}

} // namespace game
