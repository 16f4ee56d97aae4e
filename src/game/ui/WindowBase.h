#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// A full-screen window of the level's UI. Its content lives under `Container`: the window is
// shown by activating it and hidden by deactivating it, while the window's own component stays
// active, so the window manager finds hidden windows too.
//
// Windows of the level-end chain hand over to the next window from their Hide. A hand-over
// happens at most once per showing: OpenContainer arms it, TakeHandOver uses it up, so a
// second Hide (two presses, a delayed hide after a pressed one) does not run the chain twice.
class WindowBase : public engine::Behaviour {
public:
    // Scene data; written only by the window itself.
    engine::Ref<engine::GameObject> Container;

    // True while the container is active.
    [[nodiscard]] virtual bool IsOpen() const;
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    void Awake() override;

    void OpenContainer();
    void CloseContainer();
    // True once per OpenContainer; false when the window has already handed over or was never
    // shown.
    [[nodiscard]] bool TakeHandOver();

private:
    bool handOverArmed_ = false;
};

} // namespace game
