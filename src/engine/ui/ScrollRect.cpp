#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct ScrollRectFields {
    static void Describe(TypeBuilder<ScrollRect>& type)
    {
        type.Field("content", &ScrollRect::content_).Field("horizontal", &ScrollRect::horizontal_).Field("vertical", &ScrollRect::vertical_);
    }
};

ENGINE_COMPONENT(ScrollRect) { ScrollRectFields::Describe(type); }

void ScrollRect::Awake()
{
    if (!content_)
        Log::Error("ScrollRect on '{}' has no content; drags move nothing", name());
}

// A strip hidden in the middle of a drag drops it without telling: the touch that drove it no
// longer reaches it.
void ScrollRect::EngineDisable() { dragging_ = false; }

void ScrollRect::SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }

void ScrollRect::SetAxes(bool horizontal, bool vertical)
{
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void ScrollRect::OnBeginDrag(const PointerEventData&)
{
    dragging_ = true;
    onBeginDrag_.Raise();
}

void ScrollRect::OnDrag(const PointerEventData& pointer)
{
    RectTransform* panel = content_.Get();
    if (panel == nullptr || !dragging_)
        return;
    // Pixels to the content's units: undo the scale and turn of everything above it.
    const Transform* parent = panel->transform().parent();
    const glm::vec4 moved{pointer.delta, 0.0f, 0.0f};
    glm::vec2 step = parent != nullptr ? glm::vec2(parent->worldToLocalMatrix() * moved) : pointer.delta;
    if (!std::isfinite(step.x) || !std::isfinite(step.y))
        return;
    if (!horizontal_)
        step.x = 0.0f;
    if (!vertical_)
        step.y = 0.0f;
    panel->SetAnchoredPosition(panel->anchoredPosition() + step);
}

void ScrollRect::OnEndDrag(const PointerEventData&)
{
    if (!dragging_)
        return;
    dragging_ = false;
    onEndDrag_.Raise();
}

} // namespace engine
