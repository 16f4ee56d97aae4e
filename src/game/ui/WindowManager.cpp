/*
 * Gathers the scene's windows once in Awake and switches between them: what is open gets hidden,
 * then the first window that passes the type test is shown. Windows are held by Ref, and an empty
 * one is passed over.
 */
#include "game/ui/WindowManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"

namespace game {

ENGINE_COMPONENT(WindowManager) {}

void WindowManager::Awake()
{
    for (WindowBase* window : engine::FindObjectsOfType<WindowBase>())
        windows.emplace_back(window);
}

void WindowManager::ShowFirst(Match isWanted, std::string_view typeName)
{
    // Runs before the search, so a type without a window still closes the open ones.
    HideOpenWindows();
    for (const engine::Ref<WindowBase>& handle : windows) {
        if (WindowBase* window = handle.Get(); window != nullptr && isWanted(*window)) {
            window->Show();
            return;
        }
    }
    engine::Log::Error("WindowManager on '{}': the scene holds no window of type {}", gameObject().name(), typeName);
}

void WindowManager::HideOpenWindows()
{
    // A window's Hide may show another window; the list itself never changes after creation.
    for (const engine::Ref<WindowBase>& handle : windows)
        if (WindowBase* window = handle.Get(); window != nullptr && window->IsOpen())
            window->Hide();
}

} // namespace game
