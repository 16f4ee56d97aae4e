/*
 * Runs one frame of a held attack: stream on, ray set up, hits cached, then each live hit handed
 * to the subclass through ApplyTo. ResetGun ends it by returning to rest and hiding the stream.
 */
#include "game/player/StreamGun.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/player/StreamedGunVisual.h"

namespace game {

ENGINE_COMPONENT(StreamGun) { type.Base<Gun>().Field("visual", &StreamGun::visual); }

void StreamGun::ResetGun()
{
    ResetToRest();
    SetVisualEnabled(false);
}

void StreamGun::Fire()
{
    SetVisualEnabled(true);
    SetUpRay();
    TryCastRayToCacheHits();
    for (const auto& entry : hits())
        if (engine::Collider* hit = entry.Get())
            ApplyTo(*hit);
}

void StreamGun::SetVisualEnabled(bool enabled)
{
    if (StreamedGunVisual* stream = visual.Get())
        stream->SetEffectEnabled(enabled);
}

} // namespace game
