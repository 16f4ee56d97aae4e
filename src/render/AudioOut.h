#pragma once

#include <cstdint>
#include <vector>

namespace render {

// The mixer's sound on the machine's audio device. The main thread mixes and queues a little
// ahead of the device each frame (SDL keeps the queue the device's thread reads from), so the
// mixer is only ever called on the main thread. Without a device the game runs silent and the
// mixer goes on rendering each frame's time by itself, as headless runs do.
class AudioOut {
public:
    // Seconds of sound kept queued ahead of the device: enough to ride out a slow frame.
    static constexpr double kLeadSeconds = 0.08;

    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    [[nodiscard]] bool open() const { return device_ != 0; }
    // Tops the device's queue up to the lead.
    void Feed();

private:
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    std::vector<float> buffer_;
};

} // namespace render
