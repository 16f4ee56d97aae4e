/*
 * Supplies the container switch and the one-time hand-over on which derived windows build their
 * own Show and Hide.
 */
#include "game/ui/WindowBase.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(WindowBase) { type.Field("Container", &WindowBase::Container); }

void WindowBase::Awake()
{
    if (!Container)
        engine::Log::Error("Window '{}' has no Container; it can be neither shown nor hidden", gameObject().name());
}

bool WindowBase::IsOpen() const
{
    const engine::GameObject* container = Container.Get();
    return container != nullptr && container->activeSelf();
}

void WindowBase::OpenContainer()
{
    // Armed even when Container is empty, so the next TakeHandOver still returns true.
    handOverArmed_ = true;
    if (engine::GameObject* container = Container.Get())
        container->SetActive(true);
}

void WindowBase::CloseContainer()
{
    if (engine::GameObject* container = Container.Get())
        container->SetActive(false);
}

bool WindowBase::TakeHandOver()
{
    // The old value is read before the flag is cleared: after one OpenContainer the first call
    // gives true, the second false.
    const bool armed = handOverArmed_;
    handOverArmed_ = false;
    return armed;
}

} // namespace game
