#pragma once

#include <optional>
#include <string_view>

#include "engine/data/EnumNames.h"

namespace game {

// The three currencies. Each balance is stored under the member's name, so the names are keys.
//   Money  the main currency: earned per level and from rewards, spent on guns, skins, upgrades
//          and city buildings
//   Candy  the event currency: earned on bonus levels, spent on polymorph skins
//   Key    chest keys: picked up in levels or granted, spent one per chest
enum class Currency { Money = 0, Candy = 1, Key = 2 };

// The currency whose storage key is `key`; nothing for any other text.
[[nodiscard]] std::optional<Currency> CurrencyFromKey(std::string_view key);

} // namespace game

ENGINE_ENUM_NAMES(game::Currency, {{game::Currency::Money, "Money"}, {game::Currency::Candy, "Candy"}, {game::Currency::Key, "Key"}});
