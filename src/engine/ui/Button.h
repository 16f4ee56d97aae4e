#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button: a tap on it (press and release on it, while interactable) raises onClick.
// Handlers are added, removed and replaced through the event:
//     button.onClick().Add(this, &ShopWindow::Buy);      // add
//     button.onClick().Remove(this, &ShopWindow::Buy);   // remove one
//     button.onClick().Clear();                          // remove all
//     button.ReplaceClickHandlers([this] { ShowAds(); }, this);
class Button final : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    [[nodiscard]] Event<>& onClick() { return onClick_; }
    // Removes every handler and adds this one (owned by `owner` when given).
    void ReplaceClickHandlers(Event<>::Callable handler, const Object* owner = nullptr);

    // What a tap does: raises onClick when the button is interactable now; true when it did.
    bool Press();

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;
    void OnPointerClick(const PointerEventData& pointer) override;

private:
    Event<> onClick_;
};

} // namespace engine
