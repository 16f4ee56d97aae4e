/*
 * Tints a target graphic to show whether a control is normal, pressed or disabled. The setters
 * store their part of the state and then call RefreshTint, which picks the colour afresh.
 * Disabling the component, or giving it another graphic, returns the old graphic to a white tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct SelectableFields {
    static void Describe(TypeBuilder<Selectable>& type)
    {
        type.Field("interactable", &Selectable::interactable_)
            .Field("targetGraphic", &Selectable::targetGraphic_)
            .Field("colors", &Selectable::colors_);
    }
};

ENGINE_RECORD(ColorBlock)
{
    type.Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
}
ENGINE_COMPONENT(Selectable) { SelectableFields::Describe(type); }

void Selectable::Awake()
{
    // A graphic set in data wins; if neither is found, RefreshTint does nothing.
    if (!targetGraphic_)
        targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::EngineEnable() { RefreshTint(); }

void Selectable::EngineDisable()
{
    // Otherwise the control would come back looking pressed when enabled again.
    pressed_ = false;
    if (Graphic* graphic = targetGraphic_.Get())
        graphic->SetTint(Color::white);
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject()); }

void Selectable::SetInteractable(bool interactable)
{
    interactable_ = interactable;
    if (!interactable)
        pressed_ = false;
    RefreshTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // The old graphic would otherwise keep its last tint, since RefreshTint reaches only the
    // current one.
    if (Graphic* previous = targetGraphic_.Get())
        previous->SetTint(Color::white);
    targetGraphic_ = Ref<Graphic>(graphic);
    RefreshTint();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    colors_ = colors;
    RefreshTint();
}

void Selectable::SetPressed(bool pressed)
{
    pressed_ = pressed;
    RefreshTint();
}

void Selectable::RefreshTint() const
{
    Graphic* graphic = targetGraphic_.Get();
    if (graphic == nullptr || !isActiveAndEnabled())
        return;
    // Disabled wins over pressed, even while pressed_ is true.
    graphic->SetTint(!IsInteractable() ? colors_.disabledColor : (pressed_ ? colors_.pressedColor : colors_.normalColor));
}

} // namespace engine
