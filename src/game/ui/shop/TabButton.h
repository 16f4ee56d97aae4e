#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class ShopTab;

// A button that opens the shop on one tab: the tab headers inside the shop and the shop
// buttons of the main screen.
class TabButton : public engine::Behaviour {
public:
    // Data
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> selectedImage;
    engine::Ref<ShopTab> tabToOpen;

    // Raised by a press with the tab to open.
    engine::Event<ShopTab&> OnClickedOpenTab;

    void SetSelected(bool selected);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Press();
};

} // namespace game
