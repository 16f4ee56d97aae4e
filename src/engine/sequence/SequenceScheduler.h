#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/sequence/Sequence.h"

namespace engine {

class Behaviour;

// One started sequence: its host, its coroutine chain and what it waits for.
class SequenceTask {
public:
    std::uint64_t id = 0;
    Behaviour* host = nullptr;
    std::uint32_t hostSlot = 0;
    std::uint32_t hostGeneration = 0;
    Sequence root;
    std::coroutine_handle<> current; // innermost running coroutine of the chain

    Wait::Kind kind = Wait::Kind::NextFrame;
    double waitStart = 0;
    float waitSeconds = 0;
    std::int64_t waitFrame = 0;
    std::uint64_t waitSerial = 0; // orders waits, so a phase resumes only waits begun before it
    std::function<bool()> predicate;
    bool predicateWanted = true;

    bool finished = false;
    bool dead = false;

    void WaitFor(Wait::Kind kind);
};

// Runs every timed sequence at its phase of the frame. Sequences are dropped silently when
// stopped or when their host object is deactivated or destroyed.
class SequenceScheduler {
public:
    [[nodiscard]] static SequenceScheduler& Instance();

    SequenceHandle Start(Behaviour& host, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Behaviour& host);
    [[nodiscard]] int CountFor(const Behaviour& host) const;
    [[nodiscard]] std::size_t RunningCount() const;

    // Frame phases
    void ResumeAfterPhysicsStep();
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

    [[nodiscard]] std::uint64_t physicsSteps() const { return physicsSteps_; }
    [[nodiscard]] std::uint64_t NextWaitSerial() { return ++waitSerial_; }
    void Clear();

private:
    bool IsDue(const SequenceTask& task) const;
    void Resume(SequenceTask& task);
    void Compact();
    void Recycle(std::unique_ptr<SequenceTask> task);
    int& CountAt(std::uint32_t hostSlot);
    template <typename Due>
    void ResumeWhere(Due due);

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    // Ended tasks, reset, for the next start; and Compact's list, kept for its capacity.
    std::vector<std::unique_ptr<SequenceTask>> spare_;
    std::vector<std::unique_ptr<SequenceTask>> endedScratch_;
    std::vector<int> countByHostSlot_; // running tasks by the host's object slot
    std::uint64_t nextId_ = 1;
    std::uint64_t physicsSteps_ = 0;
    std::uint64_t waitSerial_ = 0;
    int resumeDepth_ = 0;
};

} // namespace engine
