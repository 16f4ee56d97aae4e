/*
 * Registers the source's data fields and renders its sounds additively into a buffer that the
 * mixer supplies. Play and PlayOneShot only set up voices; position moves on when MixInto runs
 * Render on them, or when SetTime moves it. Enabling joins the mixer's list and disabling clears
 * the voices before leaving it. Volume, pitch, mute and loop are read again on each MixInto, so
 * changes reach sounds already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_COMPONENT(AudioSource)
{
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

// With playOnAwake set, Play still tests isActiveAndEnabled, so the source must already count as
// enabled when this runs.
void AudioSource::EngineEnable()
{
    AudioMixer::Join(*this);
    if (playOnAwake)
        Play();
}

void AudioSource::EngineDisable()
{
    Stop();
    AudioMixer::Leave(*this);
}

void AudioSource::Play()
{
    if (!isActiveAndEnabled())
        return;
    if (clip == nullptr) {
        ReportMissingClip("a clip to play");
        return;
    }
    // Replaces the voice outright, so a second Play restarts from sample 0. The voice keeps its
    // own clip pointer, which lets MixInto notice a later change of the field.
    main_ = Voice{clip, 0.0, 1.0f, true};
}

void AudioSource::Stop()
{
    main_.playing = false;
    main_.position = 0.0;
    oneShots_.clear();
}

float AudioSource::time() const
{
    if (!main_.playing || main_.clip == nullptr)
        return 0.0f;
    return static_cast<float>(main_.position / main_.clip->sampleRate());
}

void AudioSource::SetTime(float seconds)
{
    if (!main_.playing || main_.clip == nullptr)
        return;
    // Times past the end are cut to the sample count, not wrapped: the next render then ends the
    // voice, or restarts it at 0 when looping.
    const double position = static_cast<double>(std::max(0.0f, seconds)) * main_.clip->sampleRate();
    main_.position = std::min(position, static_cast<double>(main_.clip->sampleCount()));
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale)
{
    if (!isActiveAndEnabled())
        return;
    if (oneShot == nullptr) {
        ReportMissingClip("a one-shot clip");
        return;
    }
    oneShots_.push_back(Voice{std::move(oneShot), 0.0, std::max(0.0f, volumeScale), true});
}

void AudioSource::ReportMissingClip(const char* what)
{
    // Play is often called every frame; one line per source says enough.
    if (reportedMissingClip_)
        return;
    reportedMissingClip_ = true;
    Log::Error("AudioSource on '{}' was asked to play but has no {}", name(), what);
}

void AudioSource::MixInto(float* out, int frames, int sampleRate)
{
    const float gain = mute ? 0.0f : std::max(0.0f, volume);
    const float speed = std::max(0.0f, pitch);
    // The clip comparison comes first, so a swapped clip adds no more samples of the old one.
    if (main_.playing && (main_.clip != clip || !Render(main_, out, frames, sampleRate, gain, speed, loop))) {
        // Ended, or the clip was swapped under it: the main clip stops where a new Play starts.
        main_.playing = false;
        main_.position = 0.0;
    }
    // A one-shot never loops, even on a looping source. Volume 0.5 with a scale of 0.5 gives gain
    // 0.25.
    std::erase_if(oneShots_, [&](Voice& shot) { return !Render(shot, out, frames, sampleRate, gain * shot.gain, speed, false); });
}

bool AudioSource::Render(Voice& voice, float* out, int frames, int sampleRate, float gain, float speed, bool loops)
{
    const AudioClip& source = *voice.clip;
    const std::vector<float>& samples = source.samples();
    const double count = static_cast<double>(samples.size());
    if (count <= 0.0)
        return false;
    // Clip samples per output sample: a 24000 Hz clip mixed at 48000 Hz with pitch 1 steps by 0.5.
    const double step = static_cast<double>(source.sampleRate()) / sampleRate * speed;
    if (gain <= 0.0f) {
        // Silent: only the position moves, exactly as rendering would move it.
        voice.position += step * frames;
        if (voice.position < count)
            return true;
        if (!loops)
            return false;
        voice.position = std::fmod(voice.position, count);
        return true;
    }
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= count) {
            if (!loops)
                return false;
            // The remainder keeps the loop in phase: with 100 samples, position 100.5 becomes 0.5,
            // not 0.
            voice.position = std::fmod(voice.position, count);
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
        // The last sample has no successor: a loop blends it into the first sample, a single play
        // holds it.
        const std::size_t next = index + 1 < samples.size() ? index + 1 : (loops ? 0 : index);
        const float sample = samples[index] + (samples[next] - samples[index]) * fraction;
        out[i] += sample * gain;
        voice.position += step;
    }
    // A looping voice may leave here at or past the end; the next call wraps it before reading a
    // sample.
    return loops || voice.position < count;
}

} // namespace engine
