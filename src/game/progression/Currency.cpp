/*
 * Finds a currency by comparing the text with each registered name, upper and lower case included.
 */
#include "game/progression/Currency.h"

namespace game {

std::optional<Currency> CurrencyFromKey(std::string_view key)
{
    for (const auto& [member, name] : engine::EnumNames<Currency>::kMembers)
        if (name == key)
            return member;
    return std::nullopt;
}

} // namespace game
