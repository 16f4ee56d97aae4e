#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// When a queued callback becomes due: once at least `frames` frame begins have passed and
// `realSeconds` of real (unscaled) time, whichever comes later. A callback is never due before
// the next frame begins, whatever the delay says.
struct Delay {
    int frames = 1;
    double realSeconds = 0;

    [[nodiscard]] static Delay NextFrame() { return {1, 0}; }
    [[nodiscard]] static Delay Frames(int count) { return {count, 0}; }
    [[nodiscard]] static Delay RealSeconds(double seconds) { return {1, seconds}; }
};

// The answers of one outside service, held back until the begin of a later frame and then
// delivered on the main thread (engine FramePhase::BeginFrame), in the order they were posted.
// This is what keeps every service callback out of the call that caused it.
//
// Each queue keeps its own clock, advanced by the real frame time at each frame begin, so an
// engine reset between tests does not move its deadlines. Destroying a queue drops what it
// still holds; a callback may destroy the queue that delivers it. Main thread only.
class CallbackQueue {
public:
    using Callback = std::function<void()>;
    using Id = std::uint64_t;

    CallbackQueue();
    ~CallbackQueue();
    CallbackQueue(const CallbackQueue&) = delete;
    CallbackQueue& operator=(const CallbackQueue&) = delete;

    Id Post(Delay delay, Callback callback);
    // Cancelling a delivered or unknown id is harmless.
    void Cancel(Id id);
    void CancelAll();

    [[nodiscard]] bool IsPending(Id id) const;
    [[nodiscard]] std::size_t PendingCount() const { return entries_.size(); }
    // Real seconds this queue has seen pass, counted at frame begins.
    [[nodiscard]] double Now() const { return clock_; }

    // Delivers what is due in every live queue. Registered once as a begin-frame handler (it
    // outlives engine resets); nothing else needs to call it.
    static void DeliverAll();

private:
    struct Entry {
        Id id;
        std::int64_t dueFrame;
        double dueSeconds;
        Callback callback;
    };

    void Deliver();
    [[nodiscard]] bool IsDue(const Entry& entry) const;

    std::vector<Entry> entries_;
    std::vector<Id> due_; // kept for its capacity between deliveries
    Id nextId_ = 1;
    std::int64_t frame_ = 0;
    double clock_ = 0;
    // Cleared when the queue dies, so a delivery loop learns that its queue went away.
    std::shared_ptr<bool> alive_;
};

} // namespace platform
