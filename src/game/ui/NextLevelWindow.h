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

    void Show() override;
    void Hide() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Observer> hub_;
};

} // namespace game
