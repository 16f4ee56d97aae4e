/*
 * Swaps leftover candy for money one to one when the event is off, so 40 candy adds 40 money; the
 * balance is then empty and a repeat does nothing.
 */
#include "game/progression/EventCurrencyCorrector.h"

#include "engine/data/TypeRegistry.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteEventPolymorphConfig.h"

namespace game {

ENGINE_COMPONENT(EventCurrencyCorrector) {}

void EventCurrencyCorrector::Awake()
{
    if (RemoteEventPolymorphConfig::IsEventEnabled())
        return;
    const int candy = PlayerWallet::GetCurrency(Currency::Candy);
    if (candy <= 0)
        return;
    PlayerWallet::DecreaseCurrency(Currency::Candy, candy);
    PlayerWallet::IncreaseCurrency(Currency::Money, candy);
}

} // namespace game
