/*
 * Turns a UI element's anchors, pivot and size into the local position of its Transform, and back.
 * A position read from data waits in layout_ until Place applies it, ancestors first; from then on
 * the anchored position is not stored but worked out as the local position minus AnchorReference.
 * Shape setters go through Reshape, which notes the anchored positions below before the change and
 * writes them back after it. Queries in screen space call Place first, so they never read a
 * Transform that still lacks its loaded position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <>
struct FieldTraits<detail::LayoutPosition> {
    static void Load(detail::LayoutPosition& field, const nlohmann::json& value, LoadContext& context)
    {
        FieldTraits<glm::vec2>::Load(field.value, value, context);
        // Loading into an element that was already placed makes the value wait again, so the next
        // Place applies it.
        field.pending = true;
    }
    // A copy of a placed element keeps the place its Transform was copied with; a copy of a
    // template that was never placed still has the anchored position to apply.
    static void Copy(detail::LayoutPosition& target, const detail::LayoutPosition& source, const CloneMap&) { target = source; }
};

struct RectTransformFields {
    static void Describe(TypeBuilder<RectTransform>& type)
    {
        type.Field("anchorMin", &RectTransform::anchorMin_)
            .Field("anchorMax", &RectTransform::anchorMax_)
            .Field("pivot", &RectTransform::pivot_)
            .Field("sizeDelta", &RectTransform::sizeDelta_)
            .Field("anchoredPosition", &RectTransform::layout_);
    }
};

ENGINE_COMPONENT(RectTransform) { RectTransformFields::Describe(type); }

bool Rect::Contains(glm::vec2 point) const
{
    const glm::vec2 top = max();
    return point.x >= min.x && point.y >= min.y && point.x <= top.x && point.y <= top.y;
}

void RectTransform::Awake() { Place(); }

// Looks at the direct parent only, so a parent without a RectTransform ends the chain for Place
// and rect() as well.
RectTransform* RectTransform::parentRect() const
{
    const GameObject* parent = gameObject().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

// Applies the anchored position read from data, the ancestors' first (the world position
// depends on theirs).
void RectTransform::Place() const
{
    if (const RectTransform* parent = parentRect())
        parent->Place();
    // Tested after the recursion: an ancestor can still be pending when this element is not.
    if (!layout_.pending)
        return;
    layout_.pending = false;
    WriteAnchoredPosition(layout_.value);
}

// Worked out up the parent chain on each call, nothing is cached. With a parent 400 wide, anchors
// 0.25 and 0.75 and sizeDelta 20, the width is 0.5 * 400 + 20 = 220, and pivot 0.5 puts min.x at
// -110.
Rect RectTransform::rect() const
{
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->rect().size : glm::vec2(0.0f);
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return Rect{-pivot_ * size, size};
}

// The point anchored positions are measured from, relative to the parent's pivot. A parent 400
// wide with pivot 0.5 has min.x -200; anchors 0.25 and 0.75 with own pivot 0 give -200 + 400 *
// 0.25 = -100.
glm::vec2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = parentRect();
    const Rect parentRectangle = parent != nullptr ? parent->rect() : Rect{};
    return parentRectangle.min + parentRectangle.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::WriteAnchoredPosition(glm::vec2 position) const
{
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 place = AnchorReference() + position;
    transform().SetLocalPosition({place.x, place.y, local.z});
}

glm::vec2 RectTransform::anchoredPosition() const
{
    // Until Place has run, the Transform does not hold this position yet.
    if (layout_.pending)
        return layout_.value;
    return glm::vec2(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position)
{
    // Otherwise a later Place would overwrite the new position with the loaded one.
    layout_.pending = false;
    WriteAnchoredPosition(position);
}

void RectTransform::Reshape(const std::function<void()>& change, bool keepOwnPosition)
{
    std::vector<std::pair<const RectTransform*, glm::vec2>> kept;
    // Pending elements are left out: their stored value is applied later, against the new shape.
    for (const RectTransform* each : gameObject().GetComponentsInChildren<RectTransform>(true))
        if (!each->layout_.pending && (each != this || keepOwnPosition))
            kept.emplace_back(each, each->anchoredPosition());
    change();
    // Only rects enter the calculation, not the ancestors' positions, so the order of writing is
    // free. The pointers were taken before `change`, which must therefore not destroy elements
    // below this one.
    for (const auto& [each, position] : kept)
        each->WriteAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor)
{
    Reshape([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor)
{
    Reshape([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    // Both anchors change inside one Reshape, so the subtree is walked once.
    Reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot)
{
    Reshape([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta)
{
    Reshape([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(glm::vec2 size)
{
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->rect().size : glm::vec2(0.0f);
    // The inverse of rect(): size 300 in a parent 400 wide with anchors 0 and 1 gives sizeDelta
    // -100.
    SetSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize);
}

glm::vec2 RectTransform::position() const
{
    Place();
    return glm::vec2(transform().position());
}

void RectTransform::SetPosition(glm::vec2 pixel)
{
    // The world position is turned into a local one through the ancestors, so they must be in
    // place first.
    if (const RectTransform* parent = parentRect())
        parent->Place();
    layout_.pending = false;
    const float depth = transform().position().z;
    transform().SetPosition({pixel.x, pixel.y, depth});
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const
{
    Place();
    const Rect local = rect();
    const glm::vec2 lo = local.min;
    const glm::vec2 hi = local.max();
    const Transform& self = transform();
    const auto onScreen = [&](float x, float y) { return glm::vec2(self.TransformPoint({x, y, 0.0f})); };
    return {onScreen(lo.x, lo.y), onScreen(lo.x, hi.y), onScreen(hi.x, hi.y), onScreen(hi.x, lo.y)};
}

Rect RectTransform::screenRect() const
{
    const auto corners = screenCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    // All four corners count, since a turned or mirrored element need not have corner 0 at the
    // lower left.
    for (const glm::vec2& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return Rect{lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixel) const
{
    Place();
    // A flattened element (scale 0 on an axis) has no inside; the inverse would be NaN anyway.
    const glm::vec3 scale = transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f)
        return false;
    const glm::vec3 local = transform().InverseTransformPoint({pixel.x, pixel.y, transform().position().z});
    return rect().Contains(glm::vec2(local));
}

} // namespace engine
