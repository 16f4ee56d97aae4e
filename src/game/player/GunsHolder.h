#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "game/GameTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class Gun;
class GunSoundsPlayer;
class HandsEffectsHolder;
class HandsHolder;
class HandsInGunPlacesHolder;
class Observer;

// Every gun of the game, one of them held. Switches guns with a short lower-and-raise, keeps
// the hands on the held gun, and turns the player's touches into the held gun's continuous fire
// or single shots, with their sounds, hand animations and events.
class GunsHolder : public engine::Behaviour {
public:
    static constexpr float kChangeSeconds = 0.2f;
    static constexpr float kLoweredDepth = 3.0f;

    // The stored selection when it names a gun that may be used (or the gun lent for a trial);
    // otherwise, and on a fresh install, the gun that opens the gun progression.
    [[nodiscard]] static GunType LastSelectedGun();

    [[nodiscard]] Gun* CurrentGun() const { return currentGun_.Get(); }

    // The attack input.
    void Fire();
    // A single shot after attackDelay, unless the touch is still down by then.
    void TryShot(float attackDelay);
    void Shot();
    // The touch has ended: sounds stop, hands go idle, every gun rests.
    void ResetGuns();

    // On the hub's gun change; a change already running gives way to the new one.
    void ChangeGun(GunType gunType);

    // Data
    bool gunsFollowMouse = true;
    engine::Ref<GunSoundsPlayer> gunSoundsPlayer;
    engine::Ref<HandsHolder> handsHolder;
    engine::Ref<engine::GameObject> gunPlace;
    std::vector<engine::Ref<Gun>> guns;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct GunParts {
        engine::Ref<Gun> gun;
        engine::Ref<HandsEffectsHolder> effects;
        engine::Ref<HandsInGunPlacesHolder> places;
    };

    void RegisterGuns();
    [[nodiscard]] GunType FirstGunToHold() const;
    [[nodiscard]] const GunParts* PartsOf(const Gun* gun) const;
    engine::Sequence ChangeGunSequence(GunType gunType);
    engine::Sequence TryShotSequence(float attackDelay);
    void AttachHands(const Gun& gun);
    void RefreshHands(HandsSkin skin);

    std::map<GunType, GunParts> gunsDictionary_;
    engine::Ref<Gun> currentGun_;
    engine::Ref<Observer> hub_;
    engine::SequenceHandle changing_;
    bool alreadyFires_ = false;
};

} // namespace game
