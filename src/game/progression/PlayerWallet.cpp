/*
 * Adds to, takes from and reads currency balances that live in the preference store, with no copy
 * held here. The text forms first turn their key into a Currency and then go the way of the typed
 * forms. Increases and decreases end in Store, which limits the balance, writes it and raises the
 * change notice.
 */
#include "game/progression/PlayerWallet.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_COMPONENT(PlayerWallet) {}

namespace {

constexpr int kDeveloperGift = 1000;

std::optional<Currency> KnownCurrency(std::string_view key)
{
    const std::optional<Currency> currency = CurrencyFromKey(key);
    if (!currency)
        engine::Log::Error("PlayerWallet: '{}' is no currency (Money, Candy or Key); nothing changes", key);
    return currency;
}

// Without an Observer the notice is dropped; the balance is already stored by then.
void NotifyChange()
{
    if (Observer* hub = Observer::Instance())
        hub->OnMoneyChanged.Raise();
}

} // namespace

void PlayerWallet::Awake() { NotifyChange(); }

// The member's name is the storage key, so renaming a Currency member would leave its saved
// balance behind.
int PlayerWallet::GetCurrency(Currency currency) { return PreferenceKeys::Read(engine::EnumName(currency)); }

int PlayerWallet::GetCurrency(std::string_view currency)
{
    const std::optional<Currency> known = KnownCurrency(currency);
    return known ? GetCurrency(*known) : 0;
}

void PlayerWallet::Store(Currency currency, std::int64_t balance)
{
    // Written before the notice, so a listener that reads the balance gets the new one.
    engine::Prefs::SetInt(engine::EnumName(currency), SaturateToInt32(balance));
    NotifyChange();
}

void PlayerWallet::IncreaseCurrency(Currency currency, int amount)
{
    // Widened before adding: 2,147,483,000 + 1,000 is stored as 2,147,483,647 and does not wrap.
    Store(currency, static_cast<std::int64_t>(GetCurrency(currency)) + amount);
}

void PlayerWallet::IncreaseCurrency(std::string_view currency, int amount)
{
    if (const std::optional<Currency> known = KnownCurrency(currency))
        IncreaseCurrency(*known, amount);
}

void PlayerWallet::DecreaseCurrency(Currency currency, int amount)
{
    Store(currency, static_cast<std::int64_t>(GetCurrency(currency)) - amount);
}

void PlayerWallet::DecreaseCurrency(std::string_view currency, int amount)
{
    if (const std::optional<Currency> known = KnownCurrency(currency))
        DecreaseCurrency(*known, amount);
}

void PlayerWallet::Add1000Money() { IncreaseCurrency(Currency::Money, kDeveloperGift); }

void PlayerWallet::ResetMoney()
{
    // Goes past Store, which is what keeps the change notice from being raised.
    for (const auto& [member, name] : engine::EnumNames<Currency>::kMembers)
        engine::Prefs::SetInt(name, 0);
}

} // namespace game
