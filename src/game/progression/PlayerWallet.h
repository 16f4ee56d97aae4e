#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "game/progression/Currency.h"

namespace game {

// The player's balances, kept in the preference store only: every read goes to the store and
// every change is written through at once, then told with OnMoneyChanged (for every currency).
//
// Sums are computed in 64 bits and stop at the int32 range. The wallet does not check that a
// balance covers what is spent; callers check first. A balance made negative outside the game
// (an edited store) reads as stored. The text forms take the storage key ("Money", "Candy",
// "Key"); any other text is logged and changes nothing (reads 0).
class PlayerWallet : public engine::Behaviour {
public:
    [[nodiscard]] static int GetCurrency(Currency currency);
    [[nodiscard]] static int GetCurrency(std::string_view currency);
    static void IncreaseCurrency(Currency currency, int amount);
    static void IncreaseCurrency(std::string_view currency, int amount);
    static void DecreaseCurrency(Currency currency, int amount);
    static void DecreaseCurrency(std::string_view currency, int amount);

    // Developer operations for buttons in scene data.
    static void Add1000Money();
    // Every balance to 0, without a change notice.
    static void ResetMoney();

protected:
    // Tells every balance display to show the stored balances.
    void Awake() override;

private:
    static void Store(Currency currency, std::int64_t balance);
};

} // namespace game
