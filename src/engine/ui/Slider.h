#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum, set by code or by touching and dragging along the
// slider's own rect. The value always stays within the slider's range (whole numbers when
// asked); onValueChanged is raised with the new value whenever it changes. The fill rect, when
// set, is stretched from the start to the value, and the handle rect is placed at it.
class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    [[nodiscard]] float minValue() const { return minValue_; }
    [[nodiscard]] float maxValue() const { return maxValue_; }
    // A range given the wrong way round is swapped; the value is kept inside it.
    void SetRange(float minValue, float maxValue);
    void SetMinValue(float minValue) { SetRange(minValue, maxValue_); }
    void SetMaxValue(float maxValue) { SetRange(minValue_, maxValue); }
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    [[nodiscard]] float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float fraction);
    [[nodiscard]] Event<float>& onValueChanged() { return onValueChanged_; }

    [[nodiscard]] SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    [[nodiscard]] RectTransform* fillRect() const { return fillRect_.Get(); }
    [[nodiscard]] RectTransform* handleRect() const { return handleRect_.Get(); }

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;

protected:
    void Awake() override;

private:
    friend struct SliderFields;

    [[nodiscard]] float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals() const;
    void SetFromPointer(glm::vec2 pixel);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Event<float> onValueChanged_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::SliderDirection, {{engine::SliderDirection::LeftToRight, "LeftToRight"},
                                            {engine::SliderDirection::RightToLeft, "RightToLeft"},
                                            {engine::SliderDirection::BottomToTop, "BottomToTop"},
                                            {engine::SliderDirection::TopToBottom, "TopToBottom"}});
