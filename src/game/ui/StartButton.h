#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class Observer;

// The button that begins a level. It answers the press of the button on its own object and
// hides its object when the game starts, however the game was started.
class StartButton : public engine::Behaviour {
public:
    // Raises OnStartGame.
    void StartGame();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HideOnStart();

    engine::Ref<Observer> hub_;
    engine::Ref<engine::Button> button_;
};

} // namespace game
