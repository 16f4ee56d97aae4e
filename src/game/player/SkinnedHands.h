#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/frame/MonoCached.h"

namespace engine {
class Animator;
class GameObject;
class Renderer;
} // namespace engine

namespace game {

class HandsEffectsHolder;
class HandsInGunPlacesHolder;

// One skin of the player's hands: the models, the places where a gun's effects attach, the
// parts that take the element's colour. It rests at the current gun's idle place and reaches to
// its action place while attacking.
class SkinnedHands : public MonoCached {
public:
    void SetInGunPlaces(const HandsInGunPlacesHolder& places);
    // Gives the effects worn now back to their gun and puts on the new gun's.
    void SwitchEffects(HandsEffectsHolder& effects);
    // Every frame of a continuous attack: moves on towards the action place.
    void PlayAttackAnimation();
    // Back to the idle place over kIdleMoveSeconds.
    void PlayIdleAnimation();
    void AnimateShot();

    [[nodiscard]] HandsEffectsHolder* currentEffectsHolder() const { return currentEffectsHolder_.Get(); }

    // Data
    HandsSkin skinType = HandsSkin::Standard;
    std::vector<engine::Ref<engine::GameObject>> effectsPlaces;
    std::vector<engine::Ref<engine::Animator>> hands; // the models' controllers, usually left and right
    std::vector<engine::Ref<engine::Renderer>> colorChangeable;

    static constexpr float kIdleMoveSeconds = 0.5f;
    static constexpr float kReachRate = 5.0f;

private:
    void StopIdleMove();
    void SetGeneralHandsPose(float pose);

    engine::Ref<HandsEffectsHolder> currentEffectsHolder_;
    engine::Ref<engine::GameObject> idlePosition_;
    engine::Ref<engine::GameObject> actionPosition_;
    engine::Tween idleMove_;
    engine::Tween idleTurn_;
};

} // namespace game
