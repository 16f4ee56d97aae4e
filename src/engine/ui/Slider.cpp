/*
 * Keeps a number within a range and mirrors it in two optional rects. Touches are turned into a
 * fraction of the slider's rect, the fraction into a value, and every change made after waking
 * goes through Set, which constrains it, redraws and, when asked, raises the event. Drawing moves
 * anchors only, so the fill and handle follow their parent's size by themselves.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct SliderFields {
    static void Describe(TypeBuilder<Slider>& type)
    {
        type.Base<Selectable>()
            .Field("minValue", &Slider::minValue_)
            .Field("maxValue", &Slider::maxValue_)
            .Field("wholeNumbers", &Slider::wholeNumbers_)
            .Field("value", &Slider::value_)
            .Field("direction", &Slider::direction_)
            .Field("fillRect", &Slider::fillRect_)
            .Field("handleRect", &Slider::handleRect_);
    }
};

ENGINE_COMPONENT(Slider) { SliderFields::Describe(type); }

namespace {
int AxisOf(SliderDirection direction) { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
bool Reversed(SliderDirection direction) { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
} // namespace

void Slider::Awake()
{
    Selectable::Awake();
    // The swap comes before any Constrain call because std::clamp has undefined behaviour when its
    // low bound is above its high one.
    if (minValue_ > maxValue_) {
        Log::Error("Slider on '{}': minimum {} is above maximum {}; swapped", name(), minValue_, maxValue_);
        std::swap(minValue_, maxValue_);
    }
    // A NaN also lands here, since it compares unequal to everything. The value is assigned
    // directly, so waking raises no event.
    if (Constrain(value_) != value_) {
        Log::Error("Slider on '{}': value {} is outside [{}, {}]; clamped", name(), value_, minValue_, maxValue_);
        value_ = Constrain(value_);
    }
    UpdateVisuals();
}

float Slider::Constrain(float value) const
{
    // NaN would pass through std::clamp unchanged. Infinities take this path too, so even positive
    // infinity becomes the minimum.
    if (!std::isfinite(value))
        value = minValue_;
    const float inside = std::clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(inside) : inside;
}

void Slider::Set(float value, bool notify)
{
    const float constrained = Constrain(value);
    if (constrained == value_)
        return;
    value_ = constrained;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Raise(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetRange(float minValue, float maxValue)
{
    minValue_ = std::min(minValue, maxValue);
    maxValue_ = std::max(minValue, maxValue);
    Set(value_, true);
    // Needed even when the value stays: 5 in [0, 10] widened to [0, 20] makes Set return early,
    // yet the fraction falls from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const { return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f; }

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue_ + std::clamp(fraction, 0.0f, 1.0f) * (maxValue_ - minValue_)); }

void Slider::SetDirection(SliderDirection direction)
{
    direction_ = direction;
    UpdateVisuals();
}

void Slider::UpdateVisuals() const
{
    const int axis = AxisOf(direction_);
    const float along = Reversed(direction_) ? 1.0f - normalizedValue() : normalizedValue();
    // Only the moving edge changes: at a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1
    // when reversed.
    if (RectTransform* fill = fillRect_.Get()) {
        glm::vec2 low{0.0f}, high{1.0f};
        (Reversed(direction_) ? low : high)[axis] = along;
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 low{0.0f}, high{1.0f};
        low[axis] = high[axis] = along;
        handle->SetAnchors(low, high);
    }
}

void Slider::SetFromPointer(glm::vec2 pixel)
{
    const RectTransform* shape = GetComponent<RectTransform>();
    if (shape == nullptr)
        return;
    const int axis = AxisOf(direction_);
    const Rect area = shape->rect();
    // A rect without extent along the axis would make the division below meaningless.
    if (area.size[axis] <= 0.0f)
        return;
    const glm::vec3 local = transform().InverseTransformPoint({pixel.x, pixel.y, transform().position().z});
    const float fraction = (local[axis] - area.min[axis]) / area.size[axis];
    // The same flip as in UpdateVisuals, so the handle lands under the finger. Fractions beyond
    // the ends are clamped by SetNormalizedValue.
    SetNormalizedValue(Reversed(direction_) ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(const PointerEventData& pointer)
{
    if (IsInteractable())
        SetFromPointer(pointer.position);
}

void Slider::OnDrag(const PointerEventData& pointer)
{
    if (IsInteractable())
        SetFromPointer(pointer.position);
}

} // namespace engine
