#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

// The tints a selectable lays over its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of UI controls that react to touches (buttons, sliders, input fields). A control
// reacts only while it is interactable itself, active, enabled and allowed by every opacity
// group above it; its target graphic (by default the graphic on its own object) shows the
// matching tint.
class Selectable : public Component {
public:
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Everything that decides whether a touch does something now.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    [[nodiscard]] const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    [[nodiscard]] bool pressed() const { return pressed_; }

    // Lays the tint of the current state over the target graphic.
    void RefreshTint() const;

protected:
    Selectable() = default;
    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

    void SetPressed(bool pressed);

private:
    friend struct SelectableFields;

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool pressed_ = false;
};

} // namespace engine
