#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/progression/Currency.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// A price shown in the shop: the currency's picture and the amount, white when it can be paid
// and red when not.
inline constexpr engine::Color kAffordablePrice{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kUnaffordablePrice{1.0f, 0.0f, 0.0f, 1.0f};

void ShowPrice(const engine::Ref<engine::Image>& currencyImg, const engine::Ref<engine::Text>& costText, Currency currency, int cost,
               bool canBeBought);

} // namespace game
