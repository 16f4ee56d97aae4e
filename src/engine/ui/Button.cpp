/*
 * Raises onClick for a pointer click or a direct Press, both behind IsInteractable. Pointer up
 * clears the pressed state without that check, so a button disabled in mid-press does not stay
 * pressed.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT(Button) { type.Base<Selectable>(); }

void Button::ReplaceClickHandlers(Event<>::Callable handler, const Object* owner)
{
    onClick_.Clear();
    onClick_.Add(std::move(handler), owner);
}

bool Button::Press()
{
    if (!IsInteractable())
        return false;
    onClick_.Raise();
    return true;
}

void Button::OnPointerDown(const PointerEventData&)
{
    if (IsInteractable())
        SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

} // namespace engine
