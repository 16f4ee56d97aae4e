/*
 * Keeps the money and candy counters in step with PlayerWallet. Awake subscribes to OnMoneyChanged
 * and also starts one delayed refresh; both end in UpdateMoneyTextInstantly, which reads the
 * wallet afresh instead of carrying an amount along.
 */
#include "game/ui/MoneyViewer.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/frame/Observer.h"
#include "game/progression/PlayerWallet.h"
#include "game/remote/RemoteEventPolymorphConfig.h"

namespace game {

ENGINE_COMPONENT(MoneyViewer)
{
    type.Field("moneyText", &MoneyViewer::moneyText).Field("candyText", &MoneyViewer::candyText).Field("Coin", &MoneyViewer::Coin);
}

void MoneyViewer::Awake()
{
    // Decided once, in Awake; a change of the event's state later on does not show or hide the
    // counter.
    if (engine::Text* candy = candyText.Get())
        candy->gameObject().SetActive(RemoteEventPolymorphConfig::IsEventEnabled());
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnMoneyChanged.Add(this, &MoneyViewer::UpdateMoneyTextInstantly);
    // Services that fill the wallet at their own start (the currency corrector) come after this.
    StartSequence(UpdateSoon());
}

void MoneyViewer::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnMoneyChanged.Remove(this, &MoneyViewer::UpdateMoneyTextInstantly);
}

engine::Sequence MoneyViewer::UpdateSoon()
{
    co_await engine::Wait::Seconds(kFirstUpdateDelay);
    UpdateMoneyTextInstantly();
}

// Writes both counters whichever currency changed. A text that is not set is skipped, so a viewer
// may have just one of them.
void MoneyViewer::UpdateMoneyTextInstantly()
{
    if (engine::Text* money = moneyText.Get())
        money->SetText(std::to_string(PlayerWallet::GetCurrency(Currency::Money)));
    if (engine::Text* candy = candyText.Get())
        candy->SetText(std::to_string(PlayerWallet::GetCurrency(Currency::Candy)));
}

} // namespace game
