/*
 * Runs coroutine sequences by giving each started one a task that records what it waits for, and
 * resuming the innermost coroutine when a frame phase finds that wait over. An awaiter inside the
 * coroutine writes the wait into the task; the matching Resume phase reads it back. Stopping,
 * finishing and failing only set flags on the task, and Compact later destroys the frames and
 * keeps the task objects for reuse. resumeDepth_ ties this together: nothing is compacted while a
 * sequence is on the call stack, since its frame would be destroyed under it.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Game time adds up frame lengths in floating point; a wait of exactly N seconds must not miss
// its frame because the sum came out a hair short.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

// ---- Sequence --------------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        // Leaves exactly one owner of the frame; otherwise both destructors would destroy it.
        other.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence()
{
    if (handle_)
        handle_.destroy();
}

// Awaiting a nested sequence makes it the task's current coroutine and returns its handle, so it
// starts at once within the same resume. The child takes over the parent's task, so waits at any
// depth are written to the one task the scheduler looks at.
std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept
{
    promise_type& child = handle_.promise();
    child.task = awaiting.promise().task;
    child.continuation = awaiting;
    child.task->current = handle_;
    return handle_;
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> handle) noexcept
{
    promise_type& promise = handle.promise();
    SequenceTask* task = promise.task;
    if (task == nullptr)
        return std::noop_coroutine();
    // A nested sequence hands control straight back to its parent, in the same frame. If the task
    // died meanwhile, the parent stays suspended until Compact destroys the chain.
    if (promise.continuation && !task->dead) {
        task->current = promise.continuation;
        return promise.continuation;
    }
    // Only the root has no continuation, so its end is the end of the task.
    if (!promise.continuation)
        task->finished = true;
    return std::noop_coroutine();
}

// An exception ends the whole chain: the task is marked dead here, and the final awaiter, which
// runs next, then does not resume the parent. The parent therefore never sees the exception.
void Sequence::promise_type::unhandled_exception()
{
    std::string where = "a timed sequence";
    // The host pointer may dangle by now, so slot and generation are checked before it is used for
    // the name.
    if (task != nullptr && Object::IsAlive(task->hostSlot, task->hostGeneration))
        where = fmt::format("a timed sequence of {} ({})", task->host->name(), ShortTypeName(typeid(*task->host)));
    LogCurrentException(where);
    if (task != nullptr)
        task->dead = true;
}

// ---- Waits -----------------------------------------------------------------------------------

void SequenceTask::WaitFor(Wait::Kind waitKind)
{
    kind = waitKind;
    waitStart = waitKind == Wait::Kind::RealSeconds ? Time::unscaledTime() : Time::time();
    waitFrame = Time::frameCount();
    waitSerial = SequenceScheduler::Instance().NextWaitSerial();
    // Drops the previous wait's predicate and whatever it captured. Until and While must therefore
    // set theirs after calling WaitFor.
    predicate = nullptr;
}

namespace Wait {

void Seconds::await_suspend(Sequence::Handle handle) const
{
    SequenceTask& task = *handle.promise().task;
    task.WaitFor(Kind::GameSeconds);
    task.waitSeconds = seconds;
}

void RealSeconds::await_suspend(Sequence::Handle handle) const
{
    SequenceTask& task = *handle.promise().task;
    task.WaitFor(Kind::RealSeconds);
    task.waitSeconds = seconds;
}

void NextFrame::await_suspend(Sequence::Handle handle) const { handle.promise().task->WaitFor(Kind::NextFrame); }
void EndOfFrame::await_suspend(Sequence::Handle handle) const { handle.promise().task->WaitFor(Kind::EndOfFrame); }
void PhysicsStep::await_suspend(Sequence::Handle handle) const { handle.promise().task->WaitFor(Kind::PhysicsStep); }

void Until::await_suspend(Sequence::Handle handle) const
{
    SequenceTask& task = *handle.promise().task;
    task.WaitFor(Kind::Predicate);
    task.predicate = predicate;
    task.predicateWanted = true;
}

void While::await_suspend(Sequence::Handle handle) const
{
    SequenceTask& task = *handle.promise().task;
    task.WaitFor(Kind::Predicate);
    task.predicate = predicate;
    task.predicateWanted = false;
}

Until For(std::shared_ptr<AsyncOperation> operation)
{
    // A null operation counts as done, yet the wait still lasts until a later frame because of the
    // frame check in IsDue. The lambda shares ownership, so the operation stays alive while it is
    // polled.
    return Until([operation = std::move(operation)] { return operation == nullptr || operation->isDone(); });
}

} // namespace Wait

// ---- Scheduler -------------------------------------------------------------------------------

SequenceScheduler& SequenceScheduler::Instance()
{
    static SequenceScheduler scheduler;
    return scheduler;
}

SequenceHandle SequenceScheduler::Start(Behaviour& host, Sequence sequence)
{
    if (!sequence.valid())
        return {};
    if (!host.gameObject().activeInHierarchy()) {
        Log::Error("Timed sequence could not be started because the game object '{}' is inactive ({})",
                   host.name(), ShortTypeName(typeid(host)));
        return {};
    }
    std::unique_ptr<SequenceTask> owned;
    if (spare_.empty()) {
        owned = std::make_unique<SequenceTask>();
    } else {
        owned = std::move(spare_.back());
        spare_.pop_back();
    }
    SequenceTask& task = *owned;
    task.id = nextId_++;
    task.host = &host;
    task.hostSlot = host.InstanceId();
    task.hostGeneration = host.Generation();
    task.root = std::move(sequence);
    // The awaiters reach the task through the promise, so this link must be in place before the
    // first resume.
    task.root.handle_.promise().task = &task;
    task.current = task.root.handle_;
    tasks_.push_back(std::move(owned));
    ++CountAt(task.hostSlot);

    // Taken before Compact, which may already reset the task if the sequence ended without
    // waiting.
    const SequenceHandle handle{task.id};
    // The sequence runs up to its first wait inside this call, not in the next phase.
    Resume(task);
    if (resumeDepth_ == 0)
        Compact();
    return handle;
}

// Only marks the task, so a sequence may stop itself while running; its frame lives on until the
// next Compact.
void SequenceScheduler::Stop(SequenceHandle handle)
{
    if (handle.empty())
        return;
    for (auto& task : tasks_)
        if (task->id == handle.id)
            task->dead = true;
}

void SequenceScheduler::StopAll(const Behaviour& host)
{
    // A cheap way out for hosts without sequences. The count is per slot and includes ended tasks
    // not yet compacted, so a nonzero count only means the list must be searched.
    if (host.InstanceId() >= countByHostSlot_.size() || countByHostSlot_[host.InstanceId()] == 0)
        return;
    for (auto& task : tasks_)
        if (task->hostSlot == host.InstanceId() && task->hostGeneration == host.Generation())
            task->dead = true;
}

int SequenceScheduler::CountFor(const Behaviour& host) const
{
    int count = 0;
    for (const auto& task : tasks_)
        if (!task->dead && !task->finished && task->hostSlot == host.InstanceId() && task->hostGeneration == host.Generation())
            ++count;
    return count;
}

std::size_t SequenceScheduler::RunningCount() const
{
    std::size_t count = 0;
    for (const auto& task : tasks_)
        count += !task->dead && !task->finished;
    return count;
}

bool SequenceScheduler::IsDue(const SequenceTask& task) const
{
    if (task.waitFrame >= Time::frameCount())
        return false; // a frame wait never resumes in the frame it began
    switch (task.kind) {
    case Wait::Kind::NextFrame: return true;
    // With a start of 2.0 and a wait of 0.5, a clock at 2.499995 gives 0.499995 >= 0.49999, so the
    // wait ends in this frame.
    case Wait::Kind::GameSeconds: return Time::time() - task.waitStart >= task.waitSeconds - kTimeEpsilon;
    case Wait::Kind::RealSeconds: return Time::unscaledTime() - task.waitStart >= task.waitSeconds - kTimeEpsilon;
    case Wait::Kind::Predicate: return task.predicate == nullptr || task.predicate() == task.predicateWanted;
    // Physics and end-of-frame waits are matched by serial in their own phases, not here.
    default: return false;
    }
}

void SequenceScheduler::Resume(SequenceTask& task)
{
    // Checked again after ResumeWhere's test, because the predicate called in between may have
    // stopped this very task.
    if (task.dead || task.finished)
        return;
    if (!Object::IsAlive(task.hostSlot, task.hostGeneration)) {
        task.dead = true;
        return;
    }
    ++resumeDepth_;
    task.current.resume();
    --resumeDepth_;
}

template <typename Due>
void SequenceScheduler::ResumeWhere(Due due)
{
    // Covers the calls to due as well: a predicate that starts or clears sequences must not
    // trigger Compact, which would shift tasks_ under the index.
    ++resumeDepth_;
    // Sequences started meanwhile are appended; indices stay valid and the new ones are not due.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        SequenceTask& task = *tasks_[i];
        if (task.dead || task.finished || !due(task))
            continue;
        Resume(task);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0)
        Compact();
}

void SequenceScheduler::ResumeAfterPhysicsStep()
{
    ++physicsSteps_;
    // Separates older waits from those begun during this phase. If the last wait got serial 7,
    // phaseStart is 8 and that wait resumes; when its sequence waits again it gets 9 and is left
    // for the next step. Frame numbers play no part, so a wait can end in the frame it began.
    const std::uint64_t phaseStart = ++waitSerial_;
    ResumeWhere([phaseStart](const SequenceTask& task) { return task.kind == Wait::Kind::PhysicsStep && task.waitSerial < phaseStart; });
}

void SequenceScheduler::ResumeFrameWaits()
{
    ResumeWhere([this](const SequenceTask& task) { return task.kind != Wait::Kind::PhysicsStep && task.kind != Wait::Kind::EndOfFrame && IsDue(task); });
}

void SequenceScheduler::ResumeEndOfFrame()
{
    const std::uint64_t phaseStart = ++waitSerial_;
    ResumeWhere([phaseStart](const SequenceTask& task) { return task.kind == Wait::Kind::EndOfFrame && task.waitSerial < phaseStart; });
}

void SequenceScheduler::Compact()
{
    // Destroying a coroutine frame runs destructors of its locals, which may stop or start
    // other sequences (and so compact again); take the finished ones out first, into a list of
    // this call's own.
    std::vector<std::unique_ptr<SequenceTask>> ended;
    // Borrows the kept capacity; a nested Compact finds the scratch list empty and works on its
    // own.
    ended.swap(endedScratch_);
    for (auto& task : tasks_) {
        if (task->dead || task->finished) {
            int& count = CountAt(task->hostSlot);
            count = count > 0 ? count - 1 : 0;
            ended.push_back(std::move(task));
        }
    }
    if (!ended.empty()) {
        // The moved-out entries are null and must be gone before Recycle runs destructors, since
        // those may call back into code that walks tasks_.
        std::erase(tasks_, nullptr);
        for (auto& task : ended)
            Recycle(std::move(task));
        ended.clear();
    }
    // Keeps the larger buffer, as a nested call may have returned one of its own.
    if (ended.capacity() > endedScratch_.capacity())
        ended.swap(endedScratch_);
}

void SequenceScheduler::Recycle(std::unique_ptr<SequenceTask> task)
{
    task->root = Sequence();
    *task = SequenceTask();
    // Comes last, so that a Start made by a destructor above cannot pick up this task half reset.
    spare_.push_back(std::move(task));
}

// Grows the table with zeros on demand: slot 5 in a table of 3 resizes it to 6. The reference
// holds only until the next growth, so use it at once.
int& SequenceScheduler::CountAt(std::uint32_t hostSlot)
{
    if (hostSlot >= countByHostSlot_.size())
        countByHostSlot_.resize(static_cast<std::size_t>(hostSlot) + 1, 0);
    return countByHostSlot_[hostSlot];
}

void SequenceScheduler::Clear()
{
    for (auto& task : tasks_)
        task->dead = true;
    // When called from within a sequence, the frames are left for the outermost phase or Start to
    // destroy.
    if (resumeDepth_ == 0)
        Compact();
}

} // namespace engine
