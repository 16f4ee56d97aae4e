/*
 * Turns a character's name into a short scene: the chosen figure moves and turns to the choice
 * place and gets its attack trigger, while the other moves aside. A missing reference skips just
 * the steps that need it.
 */
#include "game/player/ChooseController.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/AnimatorHashes.h"

namespace game {

ENGINE_COMPONENT(ChooseController)
{
    type.Field("choosePlace", &ChooseController::choosePlace).Field("male", &ChooseController::male).Field("female", &ChooseController::female);
}

void ChooseController::Choose(std::string_view character)
{
    engine::Animator* chosen = nullptr;
    engine::Animator* other = nullptr;
    float asideX = 0.0f;
    if (character == "Male") {
        chosen = male.Get();
        other = female.Get();
        asideX = kAsideDistance;
    } else if (character == "Female") {
        chosen = female.Get();
        other = male.Get();
        asideX = -kAsideDistance;
    } else {
        return;
    }
    if (const engine::GameObject* place = choosePlace.Get(); place != nullptr && chosen != nullptr) {
        engine::Tweens::Move(chosen->transform(), place->transform().position(), kStepSeconds);
        engine::Tweens::Rotate(chosen->transform(), place->transform().rotation(), kStepSeconds);
    }
    // The destination is a fixed point, x = 5 or x = -5, and not an offset from where the figure
    // stands, so repeating a choice does not push it further away.
    if (other != nullptr)
        engine::Tweens::Move(other->transform(), {asideX, 0.0f, 0.0f}, kStepSeconds);
    if (chosen != nullptr)
        chosen->SetTrigger(AnimatorHashes::Attack);
}

} // namespace game
