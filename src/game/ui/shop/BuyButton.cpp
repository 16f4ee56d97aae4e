#include "game/ui/shop/BuyButton.h"

#include <utility>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Visibility.h"
#include "game/ui/shop/PriceTag.h"

namespace game {

ENGINE_COMPONENT(BuyButton)
{
    type.Field("button", &BuyButton::button)
        .Field("coinsCost", &BuyButton::coinsCost)
        .Field("currencyImg", &BuyButton::currencyImg)
        .Field("costText", &BuyButton::costText)
        .Field("videoCost", &BuyButton::videoCost)
        .Field("buttonGroup", &BuyButton::buttonGroup);
}

// The video price carries the rewarded video waiter, which owns the group while it is shown:
// the group is set before the price appears, so the waiter's first look wins.
void BuyButton::ShowButtonWithVideoCost(Callback onClicked)
{
    gameObject().SetActive(true);
    SetShown(coinsCost, false);
    SetGroup(1.0f, true);
    SetShown(videoCost, true);
    Arm(std::move(onClicked));
}

void BuyButton::ShowButtonWithCost(Currency currency, Callback onClicked, int cost, bool canBeBought)
{
    gameObject().SetActive(true);
    SetShown(videoCost, false);
    SetShown(coinsCost, true);
    ShowPrice(currencyImg, costText, currency, cost, canBeBought);
    SetGroup(canBeBought ? 1.0f : kUnaffordableAlpha, canBeBought);
    Arm(std::move(onClicked));
}

void BuyButton::Hide() { gameObject().SetActive(false); }

void BuyButton::Arm(Callback onClicked)
{
    engine::Button* pressed = button.Get();
    if (pressed == nullptr)
        return;
    pressed->ReplaceClickHandlers(
        [this, onClicked = std::move(onClicked)] {
            // Hidden first: the handler may show the button again for what it leaves on offer.
            Hide();
            if (onClicked)
                onClicked();
        },
        this);
}

void BuyButton::SetGroup(float alpha, bool interactable)
{
    if (engine::CanvasGroup* group = buttonGroup.Get()) {
        group->SetAlpha(alpha);
        group->SetInteractable(interactable);
    }
}

} // namespace game
