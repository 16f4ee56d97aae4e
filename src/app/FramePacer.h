#pragma once

#include <chrono>

namespace app {

// Keeps the window to a frame rate: each frame is due one period after the one before, and the
// loop sleeps until it is due. A loop that fell more than a period behind (a stall, a slow
// machine) starts counting again from now instead of racing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: no pacing, every frame is due at once.
    explicit FramePacer(int framesPerSecond);

    // When the next frame is due, given that the last one ended at `now`; `now` itself when
    // there is no pacing or the loop is late.
    [[nodiscard]] Clock::time_point NextDue(Clock::time_point now);
    // Sleeps until the next frame is due.
    void Wait();

    [[nodiscard]] int framesPerSecond() const { return framesPerSecond_; }

private:
    int framesPerSecond_;
    Clock::duration period_{};
    Clock::time_point due_{};
    bool started_ = false;
};

} // namespace app
