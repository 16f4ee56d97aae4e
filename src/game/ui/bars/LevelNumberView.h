#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

// The level number shown to the player, written once when the screen is built.
class LevelNumberView : public engine::Behaviour {
public:
    // Data; either may be left out.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> levelTextTMP;

protected:
    void Awake() override;
};

} // namespace game
