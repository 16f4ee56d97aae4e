#include "platform/CallbackQueue.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"

namespace platform {

namespace {

// Frame clocks sum 1/60 s steps; a deadline of exactly one second must not slip a frame.
constexpr double kDueEpsilon = 1e-6;

// Never destroyed: services held in statics may outlive any other static at exit.
std::vector<CallbackQueue*>& LiveQueues()
{
    static auto* queues = new std::vector<CallbackQueue*>();
    return *queues;
}

void JoinBeginFrameOnce()
{
    static const bool joined = [] {
        engine::Engine::AddPhaseHandler(engine::FramePhase::BeginFrame, [] { CallbackQueue::DeliverAll(); });
        return true;
    }();
    (void)joined;
}

bool IsLive(const CallbackQueue* queue)
{
    const auto& queues = LiveQueues();
    return std::find(queues.begin(), queues.end(), queue) != queues.end();
}

} // namespace

CallbackQueue::CallbackQueue() : alive_(std::make_shared<bool>(true))
{
    JoinBeginFrameOnce();
    LiveQueues().push_back(this);
}

CallbackQueue::~CallbackQueue()
{
    *alive_ = false;
    std::erase(LiveQueues(), this);
}

CallbackQueue::Id CallbackQueue::Post(Delay delay, Callback callback)
{
    const Id id = nextId_++;
    const std::int64_t frames = std::max(1, delay.frames);
    entries_.push_back({id, frame_ + frames, clock_ + std::max(0.0, delay.realSeconds), std::move(callback)});
    return id;
}

void CallbackQueue::Cancel(Id id)
{
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

void CallbackQueue::CancelAll() { entries_.clear(); }

bool CallbackQueue::IsPending(Id id) const
{
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id == id; });
}

bool CallbackQueue::IsDue(const Entry& entry) const
{
    return frame_ >= entry.dueFrame && clock_ + kDueEpsilon >= entry.dueSeconds;
}

void CallbackQueue::DeliverAll()
{
    // A callback may create or destroy queues; walk a copy and skip the ones that went away.
    // The copy's buffer is kept between frames; a nested delivery takes it over and the outer
    // one keeps whichever buffer comes back, so neither walks a list the other is filling.
    static auto* kept = new std::vector<CallbackQueue*>();
    std::vector<CallbackQueue*> queues;
    queues.swap(*kept);
    queues.assign(LiveQueues().begin(), LiveQueues().end());
    for (CallbackQueue* queue : queues)
        if (IsLive(queue))
            queue->Deliver();
    queues.clear();
    if (queues.capacity() > kept->capacity())
        queues.swap(*kept);
}

void CallbackQueue::Deliver()
{
    ++frame_;
    clock_ += engine::Time::unscaledDeltaTime();

    std::vector<Id> due;
    due.swap(due_);
    for (const Entry& entry : entries_)
        if (IsDue(entry))
            due.push_back(entry.id);

    const std::shared_ptr<bool> alive = alive_;
    for (const Id id : due) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id == id; });
        if (it == entries_.end())
            continue; // cancelled by an earlier callback of this delivery
        Callback callback = std::move(it->callback);
        entries_.erase(it);
        try {
            callback();
        } catch (...) {
            engine::LogCurrentException("a platform service callback");
        }
        if (!*alive)
            return;
    }
    due.clear();
    due_.swap(due);
}

} // namespace platform
