#pragma once

#include "engine/core/Ref.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Button;
}

namespace game {

class Observer;

// The window after a lost level: its button asks for an interstitial and, without waiting for
// it, restarts the level. Shown on OnLoseLevel.
class RestartWindow : public WindowBase {
public:
    engine::Ref<engine::Button> restartButton;

    void Show() override;
    void Hide() override;
    // Once per scene: a second press (two fingers, a press while the reload is pending) asks for
    // no second interstitial and no second restart.
    void Restart();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Observer> hub_;
    bool restartRequested_ = false;
};

} // namespace game
