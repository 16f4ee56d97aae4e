#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/frame/Singleton.h"
#include "game/ui/WindowBase.h"

namespace game {

// Shows exactly one of the level's windows at a time: showing a window first hides every open
// one. No queue and no history. The windows are those active in the scene when the manager is
// created.
class WindowManager : public Singleton<WindowManager> {
public:
    // Hides the open windows (only those: a closed window's Hide, with its hand-over, does not
    // run), then shows the first window that is a T. A scene without one logs the missing
    // window and shows nothing.
    template <typename T>
    void Show()
    {
        ShowFirst([](WindowBase& window) { return dynamic_cast<T*>(&window) != nullptr; }, engine::FullTypeName<T>());
    }

    // The first window that is a T, or nullptr.
    template <typename T>
    [[nodiscard]] T* GetWindow() const
    {
        for (const engine::Ref<WindowBase>& window : windows)
            if (T* found = dynamic_cast<T*>(window.Get()))
                return found;
        return nullptr;
    }

    [[nodiscard]] const std::vector<engine::Ref<WindowBase>>& Windows() const { return windows; }

protected:
    void Awake() override;

private:
    using Match = bool (*)(WindowBase&);
    void ShowFirst(Match isWanted, std::string_view typeName);
    void HideOpenWindows();

    std::vector<engine::Ref<WindowBase>> windows;
};

} // namespace game
