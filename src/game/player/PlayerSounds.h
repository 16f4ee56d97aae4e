#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/frame/MonoCached.h"

namespace engine {
class AudioSource;
}

namespace game {

class Observer;
class Player;

// The player's footsteps while walking between control points, and a short vibration on every
// hit the player takes. The steps keep their rhythm all the time and are muted whenever the
// player does not walk, so they sound only during walks (a jump is not a walk).
class PlayerSounds : public MonoCached {
public:
    // Data
    engine::Ref<Player> player;

    // Which of the two step clips comes next (0 or 1).
    [[nodiscard]] int NextStep() const { return nextStep; }
    [[nodiscard]] const engine::AudioSource* FootSteps() const { return footSteps.Get(); }
    // How many vibrations the hits have asked for; a desktop build has no motor to count them.
    [[nodiscard]] std::int64_t VibrationRequests() const { return vibrationRequests_; }

    void CustomUpdate() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartFootSteps();
    void VibrateOnDamage(float damage);
    void TakeEmitter();
    engine::Sequence FootStepSequence();

    engine::Ref<engine::AudioSource> footSteps;
    int nextStep = 0;

    engine::Ref<Observer> hub_;
    std::int64_t vibrationRequests_ = 0;
    // The step volumes come from a generator of their own, so that sound never shifts the
    // random draws that play depends on.
    std::minstd_rand stepVolumes_{1};
};

} // namespace game
