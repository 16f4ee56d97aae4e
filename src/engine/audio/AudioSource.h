#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// A sound emitter. It plays one main clip (play, stop, is playing, playback position) and any
// number of one-shots laid over it; one-shots never touch the main clip or its position.
// Playback runs on real time whatever the time scale. A disabled source (or one on an inactive
// object) is silent: disabling stops everything it plays, and play calls while disabled do
// nothing. Muting keeps playback going without sound. Pitch scales the playback speed.
class AudioSource final : public Component {
public:
    // Data
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false; // plays the main clip whenever the source is enabled

    // The main clip from its start. Without a clip nothing plays and an error names the object.
    void Play();
    // The main clip and every one-shot.
    void Stop();
    // The main clip only; one-shots do not count.
    [[nodiscard]] bool isPlaying() const { return main_.playing; }
    // Playback position of the main clip in seconds of the clip; 0 once it has stopped.
    [[nodiscard]] float time() const;
    void SetTime(float seconds);
    [[nodiscard]] float clipLength() const { return clip != nullptr ? clip->length() : 0.0f; }

    // Plays `oneShot` once over whatever else plays, at volume × volumeScale.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    [[nodiscard]] int playingOneShots() const { return static_cast<int>(oneShots_.size()); }

    // Adds this source's sound for the next `frames` samples at `sampleRate` into `out` and
    // moves its playback on. The mixer calls it.
    void MixInto(float* out, int frames, int sampleRate);

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0.0; // in samples of the clip
        float gain = 1.0f;
        bool playing = false;
    };

    void EngineEnable() override;
    void EngineDisable() override;
    // False once a voice that does not loop has run past its clip's end.
    static bool Render(Voice& voice, float* out, int frames, int sampleRate, float gain, float speed, bool loops);
    void ReportMissingClip(const char* what);

    Voice main_;
    std::vector<Voice> oneShots_;
    bool reportedMissingClip_ = false;
};

} // namespace engine
