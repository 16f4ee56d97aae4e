#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

// The city's button that leaves for the current level and has it start at once on arrival.
class FightButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

    // Sets the city's start-the-level-at-once flag and loads the current level's scene as the
    // level sequencer names it. Once per scene: a second press loads nothing more.
    void StartLevel();

    // How StartLevel sets the city's flag; the city installs it. Without one the level loads
    // and waits for its start button.
    using ForceStartLevelSetter = std::function<void()>;
    static void SetForceStartLevelSetter(ForceStartLevelSetter setter);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool levelRequested_ = false;
};

} // namespace game
