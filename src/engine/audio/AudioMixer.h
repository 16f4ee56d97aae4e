#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class AudioSource;

// Renders every playing source into one mono float buffer.
//
// Playback is always moved on by rendering, so playing and playback position mean the same
// everywhere. Headless runs render each frame's real time at the end of the frame and throw the
// samples away; a window whose audio device pulls samples switches that off with
// SetDevicePulls(true) and calls Mix itself, on the main thread like every other engine call
// (a device callback on its own thread takes samples from a queue that the main thread fills).
class AudioMixer {
public:
    static constexpr int kFrameSampleRate = 48000;

    // Writes (not adds) `frames` samples at `sampleRate`; the sum is not clipped.
    static void Mix(float* out, int frames, int sampleRate);
    static void SetDevicePulls(bool pulls);
    [[nodiscard]] static bool devicePulls();
    [[nodiscard]] static std::size_t SourceCount();

private:
    friend class AudioSource;
    friend class Engine;
    static void Join(AudioSource& source);
    static void Leave(AudioSource& source);
    // Renders the frame's real time and throws it away, unless the device pulls or no source has
    // joined yet; the engine calls it at the end of every frame, after the window has drawn.
    static void MixFrame();
};

} // namespace engine
