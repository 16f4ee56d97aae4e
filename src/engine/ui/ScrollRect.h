#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// A strip whose content panel follows a dragging finger freely, along the allowed axes, in the
// content's own units (its parent's rect units: a 200-unit step between buttons stays 200 on
// any screen). There is no inertia, elasticity or snapping: game code that centres the nearest
// item does so itself. onBeginDrag and onEndDrag tell when a drag starts and ends.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    [[nodiscard]] RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    [[nodiscard]] bool horizontal() const { return horizontal_; }
    [[nodiscard]] bool vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical);
    [[nodiscard]] bool dragging() const { return dragging_; }

    [[nodiscard]] Event<>& onBeginDrag() { return onBeginDrag_; }
    [[nodiscard]] Event<>& onEndDrag() { return onEndDrag_; }

    void OnBeginDrag(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
    void OnEndDrag(const PointerEventData& pointer) override;

protected:
    void Awake() override;
    void EngineDisable() override;

private:
    friend struct ScrollRectFields;

    Ref<RectTransform> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Event<> onBeginDrag_;
    Event<> onEndDrag_;
};

} // namespace engine
