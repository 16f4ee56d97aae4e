/*
 * Changes the wallet's key balance first and raises the hub event second, so a listener that reads
 * the balance sees the new value.
 */
#include "game/progression/ChestKeysCounter.h"

#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"

namespace game {

void ChestKeysCounter::AddKey()
{
    PlayerWallet::IncreaseCurrency(Currency::Key, 1);
    if (Observer* hub = Observer::Instance())
        hub->OnChestKeyReceived.Raise();
}

void ChestKeysCounter::RemoveKey()
{
    if (Keys() <= 0)
        return;
    PlayerWallet::DecreaseCurrency(Currency::Key, 1);
    if (Observer* hub = Observer::Instance())
        hub->OnChestKeyUsed.Raise();
}

void ChestKeysCounter::Get3Keys()
{
    // Goes through AddKey each time, so listeners get three events of one key each.
    for (int key = 0; key < 3; ++key)
        AddKey();
}

int ChestKeysCounter::Keys() { return PlayerWallet::GetCurrency(Currency::Key); }

} // namespace game
