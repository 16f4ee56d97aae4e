#include "render/AudioOut.h"

#include <algorithm>

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace render {

AudioOut::AudioOut()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("No sound: the audio system did not start ({})", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = engine::AudioMixer::kFrameSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::Log::Warning("No sound: no audio device could be opened ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    sampleRate_ = got.freq;
    engine::AudioMixer::SetDevicePulls(true);
    SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut()
{
    if (device_ == 0)
        return;
    engine::AudioMixer::SetDevicePulls(false);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Feed()
{
    if (device_ == 0)
        return;
    const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
    const int wanted = static_cast<int>(kLeadSeconds * sampleRate_) - queued;
    if (wanted <= 0)
        return;
    buffer_.resize(static_cast<std::size_t>(wanted));
    engine::AudioMixer::Mix(buffer_.data(), wanted, sampleRate_);
    // The mixer's sum is not clipped; the device's format wants [-1, 1].
    for (float& sample : buffer_)
        sample = std::clamp(sample, -1.0f, 1.0f);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

} // namespace render
