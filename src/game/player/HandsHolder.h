#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class HandsEffectsHolder;
class HandsInGunPlacesHolder;
class Observer;
class Player;
class SkinnedHands;

// The player's hands in every skin, one of them shown, attached to the current gun.
class HandsHolder : public engine::Behaviour {
public:
    // The stored skin; Standard while absent, and for a stored number that is no skin (None
    // included: the player always has hands).
    [[nodiscard]] static HandsSkin LastSelectedHandsSkin();

    // Called once by the guns holder when it is created; shows the stored skin.
    void Initialize();
    void ChangeSkin(HandsSkin skin);
    // Hangs the shown hands under a gun, with its effects and its places, at rest.
    void UpdateHands(engine::GameObject& gun, const HandsInGunPlacesHolder& places, HandsEffectsHolder& effects);

    void AnimateIdle();
    void AnimateAttack();
    void AnimateShot();

    [[nodiscard]] SkinnedHands* currentHands() const { return currentHands_.Get(); }

    // Data
    engine::Ref<Player> player;
    std::vector<engine::Ref<SkinnedHands>> hands; // one per skin; the first is the fallback

protected:
    void OnDestroy() override;

private:
    void BuildDictionary();

    std::map<HandsSkin, engine::Ref<SkinnedHands>> handsDictionary_;
    engine::Ref<SkinnedHands> currentHands_;
    engine::Ref<Observer> hub_;
    bool initialized_ = false;
};

} // namespace game
