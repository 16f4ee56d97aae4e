#pragma once

#include <glm/glm.hpp>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas over its element's rect: the base of images and texts. An
// element without a RectTransform is logged and never drawn or touched.
class Graphic : public Component {
public:
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Whether touches can land on it (and stop there).
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // A tint that the selectable driving this graphic multiplies in (white when none).
    [[nodiscard]] Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    [[nodiscard]] RectTransform* rectTransform() const;
    // The root canvas it is drawn on, or nullptr.
    [[nodiscard]] Canvas* canvas() const;

    // What the front end draws: colour times tint, alpha times the opacity groups above.
    [[nodiscard]] Color drawColor() const;
    // True when a touch at `pixel` lands here: a raycast target on its rect, with no opacity
    // group above letting touches through.
    [[nodiscard]] bool IsRaycastHit(glm::vec2 pixel) const;

protected:
    Graphic() = default;
    void Awake() override;

private:
    friend struct GraphicFields;

    Color color_ = Color::white;
    bool raycastTarget_ = true;
    Color tint_ = Color::white;
};

} // namespace engine
