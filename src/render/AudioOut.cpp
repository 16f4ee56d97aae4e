#include "render/AudioOut.h"

#include <algorithm>

#include <SDL.h>
#include <dlfcn.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace render {

namespace {

// The sound library's own complaints (no "default" device on a machine without sound) go
// straight to the terminal, several lines of them; our one warning below says it in plain words.
// SDL loads the library at run time, so it is found the same way and told to keep quiet.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

void SilenceSoundLibrary()
{
    using SetHandler = int (*)(decltype(&Quiet));
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (library == nullptr)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&Quiet);
    // Left loaded: SDL opens the same library and the handler must outlive its use.
}

} // namespace

AudioOut::AudioOut()
{
    SilenceSoundLibrary();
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
