#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/progression/Currency.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// The buy button under a shop tab's items: a price in a currency or one rewarded video. A press
// runs the handler it was shown with and hides the button; the handler checks the balance
// again, since it may have changed while the button was up.
class BuyButton : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    static constexpr float kUnaffordableAlpha = 0.5f;

    // Data
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> coinsCost;
    engine::Ref<engine::Image> currencyImg;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> videoCost;
    engine::Ref<engine::CanvasGroup> buttonGroup;

    void ShowButtonWithVideoCost(Callback onClicked);
    // Half transparent and not pressable when the price cannot be paid.
    void ShowButtonWithCost(Currency currency, Callback onClicked, int cost, bool canBeBought);
    void Hide();

private:
    void Arm(Callback onClicked);
    void SetGroup(float alpha, bool interactable);
};

} // namespace game
