#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace game {

// Shows or hides a UI element held by a reference; nothing for one that is gone or was never set.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

// The same for the object a component sits on.
template <typename T>
void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (T* found = component.Get())
        found->gameObject().SetActive(shown);
}

} // namespace game
