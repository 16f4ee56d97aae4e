#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/GameTypes.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioClipsHolder;

// The guns' two sounds: the continuous fire, kept going by restarting it when it is nearly
// through, and the single shot. Both emitters come from the "AudioSource" pool at start; without
// them, or without a clip, the guns are silent.
class GunSoundsPlayer : public engine::Behaviour {
public:
    // The fire sound restarts once it has played this share of its clip.
    static constexpr float kFireRestartShare = 0.875f;

    // Called every frame of a continuous attack.
    void PlayFireSound(GunType gunType);
    void PlayShotSound(GunType gunType);
    void StopSounds();

    [[nodiscard]] engine::AudioSource* fireSource() const { return fireSource_.Get(); }
    [[nodiscard]] engine::AudioSource* shotSource() const { return shotSource_.Get(); }

protected:
    void Start() override;

private:
    [[nodiscard]] engine::Ref<engine::AudioSource> TakeEmitter();

    engine::Ref<engine::AudioSource> fireSource_;
    engine::Ref<engine::AudioSource> shotSource_;
    engine::Ref<AudioClipsHolder> clips_;
};

} // namespace game
