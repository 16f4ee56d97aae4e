/*
 * Creates one of two interface templates at start, chosen by the interface toggle, and then
 * removes itself.
 */
#include "game/remote/RemoteUITypeSwitcher.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "game/remote/RemoteUITypeConfig.h"

namespace game {

ENGINE_COMPONENT(RemoteUITypeSwitcher) { type.Field("_oldUI", &RemoteUITypeSwitcher::_oldUI).Field("_newUI", &RemoteUITypeSwitcher::_newUI); }

void RemoteUITypeSwitcher::Start()
{
    // Read once: a value that changes later does not replace the interface already created.
    const bool newUI = RemoteUITypeConfig::IsNewUIEnabled();
    const engine::Prefab& chosen = newUI ? _newUI : _oldUI;
    if (const engine::GameObject* original = chosen.Get())
        engine::Instantiate(*original);
    else
        engine::Log::Error("RemoteUITypeSwitcher '{}' has no {} template; no interface is created", gameObject().name(), newUI ? "_newUI" : "_oldUI");
    // Runs after a missing template as well, so the switcher's object goes away in either case.
    engine::Destroy(&gameObject());
}

} // namespace game
