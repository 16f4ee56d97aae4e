#include "engine/Engine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {

namespace {

struct PhaseEntry {
    int id;
    FramePhase phase;
    std::shared_ptr<const Engine::PhaseHandler> handler; // shared: a running handler outlives a list change
};

std::vector<PhaseEntry>& Handlers()
{
    static std::vector<PhaseEntry> handlers;
    return handlers;
}

int nextHandlerId = 1;

// A step is due when the physics clock can advance a whole step without passing game time.
constexpr double kStepEpsilon = 1e-9;

} // namespace

int Engine::AddPhaseHandler(FramePhase phase, PhaseHandler handler)
{
    Handlers().push_back({nextHandlerId, phase, std::make_shared<const PhaseHandler>(std::move(handler))});
    return nextHandlerId++;
}

void Engine::RemovePhaseHandler(int id)
{
    std::erase_if(Handlers(), [id](const PhaseEntry& entry) { return entry.id == id; });
}

void Engine::RunPhase(FramePhase phase)
{
    // By index: a handler may add or remove handlers while its phase runs.
    auto& handlers = Handlers();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (handlers[i].phase != phase)
            continue;
        const std::shared_ptr<const PhaseHandler> handler = handlers[i].handler;
        try {
            (*handler)();
        } catch (...) {
            LogCurrentException("an engine system");
        }
    }
}

void Engine::AdvanceTime(double realDeltaSeconds)
{
    const double real = std::max(0.0, realDeltaSeconds);
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = static_cast<float>(real);
    Time::unscaledTime_ += real;
    Time::deltaTime_ = static_cast<float>(std::min(real, static_cast<double>(Time::kMaximumDeltaTime))) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
}

void Engine::RunPhysicsSteps()
{
    SequenceScheduler& sequences = SequenceScheduler::Instance();
    while (Time::fixedTime_ + Time::kFixedDeltaTime <= Time::time_ + kStepEpsilon) {
        Time::fixedTime_ += Time::kFixedDeltaTime;
        Time::inFixedStep_ = true;
        Lifecycle::RunFixedUpdate();
        RunPhase(FramePhase::PhysicsStep);
        sequences.ResumeAfterPhysicsStep();
        Time::inFixedStep_ = false;
    }
}

void Engine::Frame(double realDeltaSeconds)
{
    SequenceScheduler& sequences = SequenceScheduler::Instance();
    AdvanceTime(realDeltaSeconds);
    RunPhase(FramePhase::BeginFrame);
    Lifecycle::RunStartPhase();
    RunPhysicsSteps();
    Lifecycle::RunUpdate();
    sequences.ResumeFrameWaits();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    Lifecycle::RunLateUpdate();
    RunPhase(FramePhase::Render);
    sequences.ResumeEndOfFrame();
    Lifecycle::FlushDestroyQueue();
    SceneManager::ProcessLoads();
}

void Engine::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame(kHeadlessFrameSeconds);
}

void Engine::Quit() { Lifecycle::SendApplicationQuit(); }

void Engine::Reset()
{
    SceneManager::UnloadAll();
    Lifecycle::FlushDestroyQueue();
    SequenceScheduler::Instance().Clear();
    Lifecycle::Reset();
    Content::ClearCache();
    Time::time_ = 0;
    Time::deltaTime_ = 0;
    Time::fixedTime_ = 0;
    Time::timeScale_ = 1;
    Time::unscaledTime_ = 0;
    Time::unscaledDeltaTime_ = 0;
    Time::frameCount_ = 0;
    Time::inFixedStep_ = false;
    RunPhase(FramePhase::Reset);
}

} // namespace engine
