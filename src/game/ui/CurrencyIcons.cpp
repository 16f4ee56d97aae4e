/*
 * Looks up the sprite name of a currency in a list filled from scene data, and reports gaps in
 * that list at startup.
 */
#include "game/ui/CurrencyIcons.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_RECORD(CurrencyIcon) { type.Field("currency", &CurrencyIcon::currency).Field("icon", &CurrencyIcon::icon); }

ENGINE_COMPONENT(CurrencyIcons) { type.Field("icons", &CurrencyIcons::icons); }

void CurrencyIcons::Awake()
{
    // The currencies to check are written out here, so a new one has to be added by hand to be
    // checked.
    for (Currency currency : std::array{Currency::Money, Currency::Candy, Currency::Key}) {
        const bool listed = std::any_of(icons.begin(), icons.end(), [currency](const CurrencyIcon& record) { return record.currency == currency; });
        if (!listed)
            engine::Log::Error("CurrencyIcons on '{}' has no icon of {}; it is drawn as a plain rectangle", gameObject().name(),
                               engine::EnumName(currency));
    }
}

const std::string& CurrencyIcons::Get(Currency currency) const
{
    // Static because Get returns a reference, which must stay valid after the call.
    static const std::string none;
    const auto found = std::find_if(icons.begin(), icons.end(), [currency](const CurrencyIcon& record) { return record.currency == currency; });
    return found == icons.end() ? none : found->icon;
}

} // namespace game
