#pragma once

#include "engine/core/Ref.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
}

namespace game {

class Observer;

// The last window after a won level: its button goes on to the next level. Hiding it, by the
// button or by another window's showing, asks for the next scene once per showing.
class NextLevelWindow : public WindowBase {
public:
    engine::Ref<engine::Button> nextButton;
    // A window that comes after this one in the chain and then goes on by itself; without one,
    // hiding asks for the next scene.
    engine::Ref<WindowBase> nextWindow;

    void Show() override;
    void Hide() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Observer> hub_;
};

} // namespace game
