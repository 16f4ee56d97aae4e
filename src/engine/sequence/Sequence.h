#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class SequenceTask;
class Behaviour;

// A timed sequence: a coroutine hosted by a behaviour.
//
//     Sequence Blink() { while (true) { Toggle(); co_await Wait::Seconds(0.5f); } }
//     StartSequence(Blink());
//
// Nothing runs until it is started; a started sequence runs at once up to its first wait. A
// sequence may co_await another Sequence, which runs inside it until it ends.
class Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation; // the sequence awaiting this one, if any

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames are recycled by size (SequenceFramePool.cpp).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Identifies a started sequence; stopping an empty or finished handle is harmless.
struct SequenceHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool empty() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
};

// Something that completes later (a scene load, a web request, a review flow).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    [[nodiscard]] virtual bool isDone() const = 0;
    [[nodiscard]] virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

namespace Wait {

enum class Kind { GameSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Predicate };

// Every wait below is a value that can be made once and awaited many times.
struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// N seconds of game time: stands still at time scale 0; N <= 0 resumes on the next frame.
struct Seconds : Awaiter {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    void await_suspend(Sequence::Handle handle) const;
};
// N seconds of real time, unaffected by the time scale.
struct RealSeconds : Awaiter {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    void await_suspend(Sequence::Handle handle) const;
};
struct NextFrame : Awaiter {
    void await_suspend(Sequence::Handle handle) const;
};
// Resumes after every per-frame and late callback and the rendering of this frame.
struct EndOfFrame : Awaiter {
    void await_suspend(Sequence::Handle handle) const;
};
// Resumes after the next physics step; never at time scale 0.
struct PhysicsStep : Awaiter {
    void await_suspend(Sequence::Handle handle) const;
};
// Tested once per frame from the next frame on.
//
// Never write a lambda that captures by value inside the co_await itself:
//     co_await Wait::Until([tween] { ... });   // GCC 12 destroys the lambda, and `tween`, twice
// Make the wait with a function (Wait::For, Wait::ForTween) or hold it in a named local first;
// captures by reference are safe. CoAwaitOperandsTest keeps the unsafe form out of the code.
struct Until : Awaiter {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Sequence::Handle handle) const;
};
struct While : Awaiter {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Sequence::Handle handle) const;
};
// Until an asynchronous operation is done; an empty operation counts as done.
[[nodiscard]] Until For(std::shared_ptr<AsyncOperation> operation);

} // namespace Wait

} // namespace engine
