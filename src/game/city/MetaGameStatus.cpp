/*
 * Switches the two signs from the city's money and the mining times whenever UpdateStatus is
 * called; it does not poll.
 */
#include "game/city/MetaGameStatus.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/city/CityProgress.h"
#include "game/city/MiningProgress.h"

namespace game {

ENGINE_COMPONENT(MetaGameStatus) { type.Field("_attentionSign", &MetaGameStatus::_attentionSign).Field("_coinSign", &MetaGameStatus::_coinSign); }

void MetaGameStatus::UpdateStatus()
{
    const CityProgress* city = CityProgress::Instance();
    if (engine::GameObject* sign = _attentionSign.Get())
        sign->SetActive(city != nullptr && city->IsOpen() && city->HasMoneyForNewBuilding());
    if (engine::GameObject* sign = _coinSign.Get())
        sign->SetActive(MiningProgress::HasNewMinedCoins());
}

} // namespace game
