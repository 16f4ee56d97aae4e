#pragma once

#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    [[nodiscard]] glm::vec2 max() const { return min + size; }
    [[nodiscard]] glm::vec2 center() const { return min + size * 0.5f; }
    // Edges included.
    [[nodiscard]] bool Contains(glm::vec2 point) const;
};

namespace detail {
// The anchored position as read from data: applied against the parent's rect when the element
// is first used, since the parent's size is not known while a file is read.
struct LayoutPosition {
    glm::vec2 value{0.0f};
    bool pending = true;
};
} // namespace detail

// The rectangle of a UI element, next to its Transform. The Transform stays the one truth about
// where the element is: its local position is the pivot's place in the parent's rect, its
// rotation about Z and its scale turn and size the element, and tweens move it like any
// object. On a canvas, world positions are screen pixels, so `position` can take a point that
// a camera projected to the screen.
//
// Layout, in the parent's units:
//   size        = (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot place = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// Anchors and pivot are fractions (0..1 from the bottom-left). A parent without a RectTransform
// counts as a rect of size zero at its origin. Changing a rect's size, anchors or pivot (or the
// screen's size, for a canvas) keeps the anchored positions of the element and everything below.
class RectTransform final : public Component {
public:
    [[nodiscard]] glm::vec2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] glm::vec2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] glm::vec2 pivot() const { return pivot_; }
    [[nodiscard]] glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    // Sets sizeDelta so that the rect has this size under the current anchors.
    void SetSize(glm::vec2 size);

    // The pivot's offset from the anchors' reference point.
    [[nodiscard]] glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // This element's rect in its own space (the pivot at the origin).
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] RectTransform* parentRect() const;

    // The pivot in screen pixels (world X and Y).
    [[nodiscard]] glm::vec2 position() const;
    void SetPosition(glm::vec2 pixel);
    // Takes a camera's screen point; its depth is dropped (a screen canvas has none).
    void SetPosition(glm::vec3 screenPoint) { SetPosition(glm::vec2(screenPoint)); }
    // The corners on screen: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<glm::vec2, 4> screenCorners() const;
    // The screen box around the corners.
    [[nodiscard]] Rect screenRect() const;
    // True when the pixel lies on the element, turned and scaled as it is drawn.
    [[nodiscard]] bool ContainsScreenPoint(glm::vec2 pixel) const;

    // Runs `change` on this element's shape while keeping the anchored positions of everything
    // below it (and of itself unless `keepOwnPosition` is false). Canvases use it.
    void Reshape(const std::function<void()>& change, bool keepOwnPosition = true);

protected:
    void Awake() override;

private:
    friend struct RectTransformFields;
    friend class Canvas;

    void Place() const;
    [[nodiscard]] glm::vec2 AnchorReference() const;
    void WriteAnchoredPosition(glm::vec2 position) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    mutable detail::LayoutPosition layout_;
};

} // namespace engine
