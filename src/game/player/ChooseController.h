#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

// A small stage on which the player picks one of two characters: the chosen one steps onto
// the choice place and strikes, the other steps aside.
class ChooseController : public engine::Behaviour {
public:
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kAsideDistance = 5.0f;

    // "Male" or "Female", exactly; any other text does nothing.
    void Choose(std::string_view character);

    // Data
    engine::Ref<engine::GameObject> choosePlace;
    engine::Ref<engine::Animator> male;
    engine::Ref<engine::Animator> female;
};

} // namespace game
