/*
 * Fills in a price's icon and amount independently: a missing image or icon table does not stop
 * the amount from being written and coloured.
 */
#include "game/ui/shop/PriceTag.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CurrencyIcons.h"

namespace game {

void ShowPrice(const engine::Ref<engine::Image>& currencyImg, const engine::Ref<engine::Text>& costText, Currency currency, int cost,
               bool canBeBought)
{
    if (engine::Image* image = currencyImg.Get())
        if (const CurrencyIcons* icons = CurrencyIcons::Instance())
            image->SetSprite(icons->Get(currency));
    if (engine::Text* text = costText.Get()) {
        // The amount is written as plain digits without separators, so 1500 reads 1500.
        text->SetText(std::to_string(cost));
        text->SetColor(canBeBought ? kAffordablePrice : kUnaffordablePrice);
    }
}

} // namespace game
