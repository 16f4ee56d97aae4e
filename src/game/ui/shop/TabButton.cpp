/*
 * Turns a press of the UI button into an event carrying the tab to open, and shows or hides the
 * selected mark. It does not touch the tab itself. The click handler lives from Awake to
 * OnDestroy.
 */
#include "game/ui/shop/TabButton.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/Visibility.h"
#include "game/ui/shop/ShopTab.h"

namespace game {

ENGINE_COMPONENT(TabButton)
{
    type.Field("button", &TabButton::button).Field("selectedImage", &TabButton::selectedImage).Field("tabToOpen", &TabButton::tabToOpen);
}

void TabButton::Awake()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Add(this, &TabButton::Press);
}

void TabButton::OnDestroy()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Remove(this, &TabButton::Press);
}

void TabButton::Press()
{
    ShopTab* tab = tabToOpen.Get();
    // The event passes a reference, so an empty link has to stop here.
    if (tab == nullptr) {
        engine::Log::Error("TabButton '{}' has no tab to open", gameObject().name());
        return;
    }
    OnClickedOpenTab.Raise(*tab);
}

void TabButton::SetSelected(bool selected) { SetShown(selectedImage, selected); }

} // namespace game
