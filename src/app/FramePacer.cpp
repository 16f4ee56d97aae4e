/*
 * Turns a frame rate into a schedule of due times and sleeps until each one.
 */
#include "app/FramePacer.h"

#include <thread>

namespace app {

FramePacer::FramePacer(int framesPerSecond) : framesPerSecond_(framesPerSecond)
{
    if (framesPerSecond_ > 0)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond_));
}

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point now)
{
    if (framesPerSecond_ <= 0)
        return now;
    // With a 20 ms period and due_ at 100, a call at 130 returns 130 but moves due_ only to 120,
    // keeping the schedule; a call at 141 restarts it from 141.
    if (!started_ || now > due_ + 2 * period_) {
        started_ = true;
        due_ = now;
        return now;
    }
    due_ += period_;
    return due_ < now ? now : due_;
}

void FramePacer::Wait() { std::this_thread::sleep_until(NextDue(Clock::now())); }

} // namespace app
