/*
 * Switches the emoji objects so that the requested one is active and the others are not. Start
 * copies the references into a map, and SetEmodji walks that map, so a call before Start changes
 * nothing.
 */
#include "game/enemies/EmodjiHandler.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/remote/RemoteEventValentineConfig.h"

namespace game {

ENGINE_COMPONENT(EmodjiHandler)
{
    type.Field("angry", &EmodjiHandler::angry)
        .Field("damaged", &EmodjiHandler::damaged)
        .Field("defeated", &EmodjiHandler::defeated)
        .Field("_valentined", &EmodjiHandler::_valentined)
        .Field("_valentineRim", &EmodjiHandler::_valentineRim);
}

void EmodjiHandler::Start()
{
    emodjis = {{Emodji::Angry, angry}, {Emodji::Damaged, damaged}, {Emodji::Defeated, defeated}, {Emodji::Valentined, _valentined}};
    if (engine::GameObject* rim = _valentineRim.Get())
        rim->SetActive(RemoteEventValentineConfig::IsEventEnabled());
}

void EmodjiHandler::SetEmodji(Emodji emodji)
{
    // Entries without an object are skipped; asking for one of those still hides the others.
    for (const auto& [key, ref] : emodjis)
        if (engine::GameObject* shown = ref.Get())
            shown->SetActive(key == emodji);
}

} // namespace game
