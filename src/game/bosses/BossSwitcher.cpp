/*
 * Picks one of two boss objects by the state of the remote Valentine event, once, as the component
 * awakes.
 */
#include "game/bosses/BossSwitcher.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/remote/RemoteEventValentineConfig.h"

namespace game {

ENGINE_COMPONENT(BossSwitcher) { type.Field("_sumo", &BossSwitcher::_sumo).Field("_cupid", &BossSwitcher::_cupid); }

void BossSwitcher::Awake()
{
    const bool valentine = RemoteEventValentineConfig::IsEventEnabled();
    engine::GameObject* sumo = _sumo.Get();
    engine::GameObject* cupid = _cupid.Get();
    // Both references are checked before either object is touched, so a scene with a single boss
    // can't have it switched off.
    if (sumo == nullptr || cupid == nullptr) {
        engine::Log::Error("BossSwitcher '{}' lacks its {} boss; the one it has stays as it is", gameObject().name(), sumo == nullptr ? "_sumo" : "_cupid");
        return;
    }
    cupid->SetActive(valentine);
    sumo->SetActive(!valentine);
}

} // namespace game
