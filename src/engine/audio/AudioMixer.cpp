#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct MixerState {
    std::vector<AudioSource*> sources; // enabled sources, in the order they were enabled
    std::vector<float> scratch;        // the discarded samples of headless frames
    double owedFrames = 0.0;           // the fraction of a sample each frame leaves over
    bool devicePulls = false;
};

MixerState& State()
{
    static MixerState state;
    return state;
}

// Headless mixing starts with the first source to join: frames before it owe no samples.
bool anySourceJoined = false;

} // namespace

void AudioMixer::Mix(float* out, int frames, int sampleRate)
{
    if (out == nullptr || frames <= 0 || sampleRate <= 0)
        return;
    std::fill(out, out + frames, 0.0f);
    for (AudioSource* source : State().sources)
        source->MixInto(out, frames, sampleRate);
}

void AudioMixer::MixFrame()
{
    if (!anySourceJoined)
        return;
    MixerState& state = State();
    if (state.devicePulls)
        return;
    state.owedFrames += static_cast<double>(Time::unscaledDeltaTime()) * kFrameSampleRate;
    const int frames = static_cast<int>(std::floor(state.owedFrames + 1e-6));
    if (frames <= 0)
        return;
    state.owedFrames = std::max(0.0, state.owedFrames - frames);
    if (state.scratch.size() < static_cast<std::size_t>(frames))
        state.scratch.resize(static_cast<std::size_t>(frames));
    Mix(state.scratch.data(), frames, kFrameSampleRate);
}

void AudioMixer::SetDevicePulls(bool pulls) { State().devicePulls = pulls; }
bool AudioMixer::devicePulls() { return State().devicePulls; }
std::size_t AudioMixer::SourceCount() { return State().sources.size(); }

void AudioMixer::Join(AudioSource& source)
{
    MixerState& state = State();
    anySourceJoined = true;
    if (std::find(state.sources.begin(), state.sources.end(), &source) == state.sources.end())
        state.sources.push_back(&source);
}

void AudioMixer::Leave(AudioSource& source) { std::erase(State().sources, &source); }

} // namespace engine
