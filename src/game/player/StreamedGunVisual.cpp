/*
 * Shows or hides a gun's whole set of stream objects by switching their active state; empty
 * entries are skipped.
 */
#include "game/player/StreamedGunVisual.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(StreamedGunVisual) { type.Field("streams", &StreamedGunVisual::streams); }

void StreamedGunVisual::SetEffectEnabled(bool enabled)
{
    for (const auto& stream : streams)
        if (engine::GameObject* shown = stream.Get())
            shown->SetActive(enabled);
}

} // namespace game
