#pragma once

#include <string>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/progression/Currency.h"

namespace game {

struct CurrencyIcon {
    Currency currency = Currency::Money;
    std::string icon; // the sprite
};

// The picture of each currency, for every screen that pays or prices something.
class CurrencyIcons : public Singleton<CurrencyIcons> {
public:
    std::vector<CurrencyIcon> icons;

    // The icon of the first record of `currency`; empty (a plain rectangle where it is drawn) when
    // the table has none.
    [[nodiscard]] const std::string& Get(Currency currency) const;

protected:
    // A currency without a record is logged once here, not on every screen that asks.
    void Awake() override;
};

} // namespace game
